/*
 * Puts a manual control panel on the ad manager. Start initialises the manager and subscribes to
 * four of its events; the button methods log their name and pass the request on, and the event
 * handlers log what came back. Both kinds of line go through Append, so the log shows requests and
 * outcomes in the order they happened.
 */
#include "orvoads/OrvoAdsTest.h"

#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "orvoads/OrvoAdsCatalogue.h"
#include "orvoads/OrvoAdsMgr.h"

ENGINE_REGISTER_COMPONENT(OrvoAdsTest)

void OrvoAdsTest::Describe(engine::TypeBuilder<OrvoAdsTest>& type) {
    type.Field("text", &OrvoAdsTest::text)
        .Op("ShowIcon", &OrvoAdsTest::ShowIcon)
        .Op("ShowInsert", &OrvoAdsTest::ShowInsert)
        .Op("ShowReward", &OrvoAdsTest::ShowReward)
        .Op("CloseIcon", &OrvoAdsTest::CloseIcon)
        .Op("CloseInsert", &OrvoAdsTest::CloseInsert)
        .Op("CloseReward", &OrvoAdsTest::CloseReward)
        .Op("OnMouseDown", &OrvoAdsTest::OnMouseDown);
}

void OrvoAdsTest::Start() {
    OrvoAdsMgr& mgr = OrvoAdsMgr::Instance();
    try {
        // Init returns at once if the manager has already started, so the id "1" counts only when
        // this is the first successful start.
        mgr.Init("1");
    } catch (const OrvoAdsReadError& e) {
        // The buttons still work; only the event lines stay away.
        engine::Debug::LogError(std::string("OrvoAdsTest: the ads did not start: ") + e.what());
        return;
    }
    // The opened events are not subscribed to, so a request that shows nothing leaves only its own
    // line from here.
    Listen(mgr.OnAdRewarded, &OrvoAdsTest::Instance_OnAdRewarded);
    Listen(mgr.OnIconAdClosed, &OrvoAdsTest::Instance_OnIconAdClosed);
    Listen(mgr.OnInsertAdClosed, &OrvoAdsTest::Instance_OnInsertAdClosed);
    Listen(mgr.OnRewardAdClosed, &OrvoAdsTest::Instance_OnRewardAdClosed);
}

// Keeps the token beside the event's address for OnDestroy. The address stays good because the
// events are members of the manager, and the lambda's `this` is good only until OnDestroy
// unsubscribes it.
void OrvoAdsTest::Listen(OrvoAdsMgrEvent& event, void (OrvoAdsTest::*handler)(OrvoAdsMgr*, const void*)) {
    const int token =
        event.Subscribe([this, handler](OrvoAdsMgr* sender, const void* e) { (this->*handler)(sender, e); });
    subscriptions_.emplace_back(&event, token);
}

void OrvoAdsTest::OnDestroy() {
    // The manager outlives every scene: a harness that is gone must not be called.
    for (const auto& [event, token] : subscriptions_) event->Unsubscribe(token);
    subscriptions_.clear();
}

void OrvoAdsTest::Append(const std::string& entry) {
    // The on-screen text is optional; the diagnostic log gets the entry either way.
    if (text) text->text += entry + "\n";
    engine::Debug::Log(entry);
}

void OrvoAdsTest::Instance_OnAdRewarded(OrvoAdsMgr*, const void*) { Append("OnAdRewarde"); }
void OrvoAdsTest::Instance_OnIconAdClosed(OrvoAdsMgr*, const void*) { Append("OnIconAdClosed"); }
void OrvoAdsTest::Instance_OnInsertAdClosed(OrvoAdsMgr*, const void*) { Append("OnInsertAdClosed"); }
void OrvoAdsTest::Instance_OnRewardAdClosed(OrvoAdsMgr*, const void*) { Append("OnRewardAdClosed"); }

void OrvoAdsTest::ShowIcon() {
    // Logged before the request, which only sets a flag, so this line comes ahead of whatever the
    // ad causes.
    Append("ShowIcon");
    OrvoAdsMgr::Instance().ShowIcon(OrvoAdsIconPosition::TopRight);
}

void OrvoAdsTest::ShowInsert() {
    Append("ShowInsert");
    OrvoAdsMgr::Instance().ShowInsert();
}

void OrvoAdsTest::ShowReward() {
    Append("ShowReward");
    OrvoAdsMgr::Instance().ShowReward();
}

void OrvoAdsTest::CloseIcon() {
    Append("CloseIcon");
    OrvoAdsMgr::Instance().CloseIcon();
}

void OrvoAdsTest::CloseInsert() {
    Append("CloseInsert");
    OrvoAdsMgr::Instance().CloseInsert();
}

void OrvoAdsTest::CloseReward() {
    Append("CloseReward");
    OrvoAdsMgr::Instance().CloseReward();
}

void OrvoAdsTest::OnMouseDown() { engine::Debug::LogError("Down"); }
