#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"

class OrvoAdsMgr;
class OrvoAdsMgrEvent;
namespace engine::ui {
class Text;
}

// Drives the in-house ads by hand: starts the ad system (ads id "1"), requests and closes
// each kind from the scene's buttons and writes what happens into an on-screen log (also to
// the diagnostic log, so scripted runs can be read). A press on its own object's collider
// logs "Down". It leaves the manager's events when destroyed.
class OrvoAdsTest : public engine::Component {
    ENGINE_COMPONENT(OrvoAdsTest)
  public:
    engine::Ref<engine::ui::Text> text;

    void Start() override;
    void OnDestroy() override;

    void Instance_OnAdRewarded(OrvoAdsMgr* sender, const void* e);
    void Instance_OnIconAdClosed(OrvoAdsMgr* sender, const void* e);
    void Instance_OnInsertAdClosed(OrvoAdsMgr* sender, const void* e);
    void Instance_OnRewardAdClosed(OrvoAdsMgr* sender, const void* e);

    void ShowIcon();
    void ShowInsert();
    void ShowReward();
    void CloseIcon();
    void CloseInsert();
    void CloseReward();
    void OnMouseDown();

  private:
    void Append(const std::string& entry);
    void Listen(OrvoAdsMgrEvent& event, void (OrvoAdsTest::*handler)(OrvoAdsMgr*, const void*));

    std::vector<std::pair<OrvoAdsMgrEvent*, int>> subscriptions_;
};
