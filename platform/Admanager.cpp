/*
 * Keeps one ad manager alive across scenes and runs a banner, an interstitial and a rewarded video
 * through it. Awake claims the shared slot, then Start requests the first interstitial and
 * rewarded ad and hooks the rewarded events. The two show methods present an ad only if it is
 * loaded and schedule the next request with Invoke; a rewarded ad that is not ready falls back to
 * the interstitial. The rewarded handlers log what happened, and the closing one also requests the
 * next video.
 */
#include "platform/Admanager.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "platform/adnetwork/AdNetworkSettings.h"
#include "platform/adnetwork/AdPosition.h"
#include "platform/adnetwork/AdRequest.h"
#include "platform/adnetwork/AdSize.h"
#include "platform/adnetwork/BannerView.h"
#include "platform/adnetwork/InterstitialAd.h"
#include "platform/adnetwork/RewardBasedVideoAd.h"

ENGINE_REGISTER_COMPONENT(Admanager)

void Admanager::Describe(engine::TypeBuilder<Admanager>& type) {
    type.Op("RequestBanner", &Admanager::RequestBanner)
        .Op("HideBanner", &Admanager::HideBanner)
        .Op("RequestInterstitialAd", &Admanager::RequestInterstitialAd)
        .Op("ShowInterstitialAd", &Admanager::ShowInterstitialAd)
        .Op("RequestRewardedAd", &Admanager::RequestRewardedAd)
        .Op("ShowRewardedAd", &Admanager::ShowRewardedAd)
        .Op("intustialLoader", &Admanager::intustialLoader)
        .Op("VideoLoader", &Admanager::VideoLoader);
}

engine::Ref<Admanager>& Admanager::instance() {
    // Returned by reference, so Awake can fill the slot through the same call that reads it.
    return engine::Services::ValueOf<Admanager, engine::Ref<Admanager>>();
}

namespace {

// The default decimal form of a double: the shortest text that reads back the same.
std::string DoubleText(double value) {
    // The shortest form of a double needs at most 24 characters, so 32 always suffice. to_chars
    // writes no terminating zero, hence the string built from two pointers; 10.0 becomes "10".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

Admanager::Admanager() {
    // The account ids are settings of the build, not of a scene.
    const adnetwork::AdNetworkSettings& settings = adnetwork::AdNetworkSettings::Current();
    appID = settings.appId;
    bannerID = settings.bannerUnitId;
    fullScreenAdID = settings.interstitialUnitId;
    rewardedAdID = settings.rewardedUnitId;
}

Admanager::~Admanager() = default;

void Admanager::Awake() {
    // The first manager to wake keeps the slot and survives scene changes. A later one removes
    // only its own component, not the object it sits on.
    if (!instance()) {
        instance() = this;
        gameObject()->DontDestroyOnLoad();
    } else {
        engine::Destroy(this);
    }
}

void Admanager::Start() {
    if (instance().get() != this) return;  // a later copy on its way out
    RequestInterstitialAd();
    // Has to be set before RequestRewardedAd, which does nothing while the pointer is null.
    rewardedAd = &adnetwork::RewardBasedVideoAd::Instance();
    RequestRewardedAd();
    // The rewarded object outlives no world, but a listener may outlive this component.
    engine::Ref<Admanager> self(this);
    rewardedAd->OnAdLoaded.push_back([self](const auto& sender, const auto& args) {
        if (self) self->HandleRewardBasedVideoLoaded(sender, args);
    });
    rewardedAd->OnAdFailedToLoad.push_back([self](const auto& sender, const auto& args) {
        if (self) self->HandleRewardBasedVideoFailedToLoad(sender, args);
    });
    rewardedAd->OnAdRewarded.push_back([self](const auto& sender, const auto& args) {
        if (self) self->HandleRewardBasedVideoRewarded(sender, args);
    });
    rewardedAd->OnAdClosed.push_back([self](const auto& sender, const auto& args) {
        if (self) self->HandleRewardBasedVideoClosed(sender, args);
    });
}

// Builds a new view on each call and shows it without waiting for the load to finish. HideBanner
// acts on the view made last.
void Admanager::RequestBanner() {
    bannerView = std::make_shared<adnetwork::BannerView>(bannerID, adnetwork::AdSize::Banner(),
                                                         adnetwork::AdPosition::Bottom);
    bannerView->LoadAd(adnetwork::AdRequest::Builder().Build());
    bannerView->Show();
}

void Admanager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

// Each request makes a new ad object, so IsLoaded in ShowInterstitialAd speaks of the latest
// request, not of an ad shown before.
void Admanager::RequestInterstitialAd() {
    fullScreenAd = std::make_shared<adnetwork::InterstitialAd>(fullScreenAdID);
    fullScreenAd->LoadAd(adnetwork::AdRequest::Builder().Build());
}

// When nothing is loaded this call shows no ad; it only starts a request, from which a later call
// can profit.
void Admanager::ShowInterstitialAd() {
    if (fullScreenAd && fullScreenAd->IsLoaded()) {
        fullScreenAd->Show();
        // Prepares the next interstitial; the five seconds count from the call to Show, not from
        // the moment the ad is closed.
        Invoke(&Admanager::intustialLoader, 5.0f);
    } else {
        RequestInterstitialAd();
    }
}

// The rewarded object is fetched in Start, so a call made earlier is ignored.
void Admanager::RequestRewardedAd() {
    if (rewardedAd) rewardedAd->LoadAd(adnetwork::AdRequest::Builder().Build(), rewardedAdID);
}

// Without a loaded video the interstitial gets its chance, and the video is requested again after
// 3 s. If the interstitial is not loaded either, the player sees nothing and both are requested:
// the interstitial at once, the video after the delay.
void Admanager::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        Invoke(&Admanager::VideoLoader, 5.0f);
    } else {
        engine::Debug::Log("Rewarded ad not loaded");
        ShowInterstitialAd();
        Invoke(&Admanager::VideoLoader, 3.0f);
    }
}

void Admanager::HandleRewardBasedVideoLoaded(const adnetwork::RewardBasedVideoAd&,
                                             const adnetwork::EventArgs&) {
    engine::Debug::Log("Rewarded Video ad loaded successfully");
}

// Does not retry by itself; the next request comes from ShowRewardedAd or from a video being
// closed.
void Admanager::HandleRewardBasedVideoFailedToLoad(const adnetwork::RewardBasedVideoAd&,
                                                   const adnetwork::AdFailedToLoadEventArgs& args) {
    engine::Debug::Log("Failed to load rewarded video ad : " + args.Message);
}

void Admanager::HandleRewardBasedVideoRewarded(const adnetwork::RewardBasedVideoAd&,
                                               const adnetwork::Reward& args) {
    engine::Debug::Log("You have been rewarded with  " + DoubleText(args.Amount) + " " + args.Type);
}

// Requests the next video as soon as this one closes, apart from the delayed request
// ShowRewardedAd has scheduled.
void Admanager::HandleRewardBasedVideoClosed(const adnetwork::RewardBasedVideoAd&,
                                             const adnetwork::EventArgs&) {
    engine::Debug::Log("Rewarded video has closed");
    RequestRewardedAd();
}

// The member ShowInterstitialAd passes to Invoke for its delayed request; VideoLoader does the
// same for the rewarded ad.
void Admanager::intustialLoader() { RequestInterstitialAd(); }

void Admanager::VideoLoader() { RequestRewardedAd(); }
