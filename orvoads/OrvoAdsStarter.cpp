/*
 * Passes the scene's adsId to the ad manager and turns an OrvoAdsReadError into a log line, so the
 * scene runs on without ads.
 */
#include "orvoads/OrvoAdsStarter.h"

#include "engine/core/Debug.h"
#include "orvoads/OrvoAdsCatalogue.h"
#include "orvoads/OrvoAdsMgr.h"

ENGINE_REGISTER_COMPONENT(OrvoAdsStarter)

void OrvoAdsStarter::Describe(engine::TypeBuilder<OrvoAdsStarter>& type) {
    type.Field("adsId", &OrvoAdsStarter::adsId);
}

void OrvoAdsStarter::Start() {
    try {
        OrvoAdsMgr::Instance().Init(adsId);
    } catch (const OrvoAdsReadError& e) {
        engine::Debug::LogError(std::string("OrvoAds: the ads did not start: ") + e.what());
    }
}
