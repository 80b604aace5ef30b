#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GameMgr;

// The panel of a lost game: scores, the five-second continue offer (continue view) and the
// over view, with the ad requests and the "AdsShow" flips around them.
class PanelGameOver : public engine::Component {
    ENGINE_COMPONENT(PanelGameOver)
  public:
    static constexpr float kContinueSeconds = 5.0f;

    std::vector<engine::Ref<engine::GameObject>> btns;
    engine::Ref<engine::ui::Text> scoreBest;
    engine::Ref<engine::ui::Text> score;
    engine::Ref<engine::GameObject> showover;
    engine::Ref<engine::GameObject> showcontinue;
    engine::Ref<engine::ui::Image> continuePro;
    engine::Ref<engine::ui::Text> continueText;
    engine::Ref<GameMgr> gameMgr;
    int RequestStoreReviewGameTimesCount = 0;
    float continueLeftTime = -1.0f;  // not positive: no countdown running

    void Update() override;

    void OnGameOver();
    void ShowContinue();
    void ShowOver();
    void ShowAdsInsert();
    void ShowRewardAds();
    void ContinueGame();
    bool NeedRequestStoreReview() const;
    void RequestStoreReview();
    // The back key: the offer gives way to the over view, the over view to the main menu.
    void Back();

    // Turns the "AdsShow" preference 0 <-> 1 (absent counts as 0); not flushed here.
    static void FlipAdsShow();
};
