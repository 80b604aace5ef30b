/*
 * Takes a lost game from the continue offer to the over view, or back into play. OnGameOver opens
 * the panel with the countdown idle, ShowContinue starts it, and ShowOver follows by a delayed
 * call or through Back. Update only draws the bar; the pending call is what ends the offer, so
 * Back drops both that call and continueLeftTime. ContinueGame cancels what is pending, hides the
 * panel and hands over to GameMgr.
 */
#include "ui/PanelGameOver.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/DataModel.h"
#include "game/GameMgr.h"
#include "localization/Localization.h"
#include "orvoads/OrvoAdsMgr.h"
#include "platform/Admanager.h"

ENGINE_REGISTER_COMPONENT(PanelGameOver)

void PanelGameOver::Describe(engine::TypeBuilder<PanelGameOver>& type) {
    type.Required("btns", &PanelGameOver::btns)
        .Required("scoreBest", &PanelGameOver::scoreBest)
        .Required("score", &PanelGameOver::score)
        .Required("showover", &PanelGameOver::showover)
        .Required("showcontinue", &PanelGameOver::showcontinue)
        .Required("continuePro", &PanelGameOver::continuePro)
        .Required("continueText", &PanelGameOver::continueText)
        .Field("gameMgr", &PanelGameOver::gameMgr)
        .Field("RequestStoreReviewGameTimesCount", &PanelGameOver::RequestStoreReviewGameTimesCount)
        .Field("continueLeftTime", &PanelGameOver::continueLeftTime)
        .Op("OnGameOver", &PanelGameOver::OnGameOver)
        .Op("ShowContinue", &PanelGameOver::ShowContinue)
        .Op("ShowOver", &PanelGameOver::ShowOver)
        .Op("ShowAdsInsert", &PanelGameOver::ShowAdsInsert)
        .Op("ShowRewardAds", &PanelGameOver::ShowRewardAds)
        .Op("ContinueGame", &PanelGameOver::ContinueGame)
        .Op("Back", &PanelGameOver::Back)
        .Op("RequestStoreReview", &PanelGameOver::RequestStoreReview);
}

void PanelGameOver::FlipAdsShow() {
    // Any stored value other than 0 turns to 0, so a 5 would become 0, not 1.
    engine::PlayerPrefs::SetInt("AdsShow", engine::PlayerPrefs::GetInt("AdsShow", 0) == 0 ? 1 : 0);
}

void PanelGameOver::OnGameOver() {
    // Drops delayed calls left from an earlier showing, such as a ShowAdsInsert still waiting out
    // its half second.
    CancelInvoke();
    gameObject()->SetActive(true);
    // The panel opens on the offer, full, so the over view never flashes before it.
    showover->SetActive(false);
    showcontinue->SetActive(true);
    continuePro->fillAmount = 1.0f;
    const DataModel& record = DataModel::Instance();
    scoreBest->text = Localization::Format("Best", std::to_string(record.maxScore()));
    score->text = Localization::Format("Score", std::to_string(record.curScore()));
    continueText->text = Localization::Instance().GetText("Replay");
    // A value that is not positive keeps Update from draining the bar and Back from skipping the
    // offer until ShowContinue starts the countdown.
    continueLeftTime = -1.0f;
    FlipAdsShow();
    if (Admanager* ads = Admanager::instance().get())
        ads->ShowInterstitialAd();
    else
        engine::Debug::LogError("PanelGameOver: no Admanager in any loaded scene; no interstitial asked for");
}

void PanelGameOver::ShowContinue() {
    showover->SetActive(false);
    showcontinue->SetActive(true);
    continuePro->fillAmount = 1.0f;
    continueLeftTime = kContinueSeconds;
    Invoke(&PanelGameOver::ShowOver, kContinueSeconds);
}

void PanelGameOver::Update() {
    if (continueLeftTime <= 0.0f) return;
    // Drawn before the subtraction, so the countdown's first frame shows 5 / 5 = 1, a full bar,
    // and 2.5 seconds left show 0.5. The check above keeps the fill from going negative.
    continuePro->fillAmount = continueLeftTime / kContinueSeconds;
    continueLeftTime -= engine::Time::deltaTime();
}

void PanelGameOver::ShowOver() {
    showover->SetActive(true);
    showcontinue->SetActive(false);
    // In the editor the views have switched by now, but the flips, the icon ad and the review
    // check below are left out.
    if (engine::Application::isEditor()) return;
    for (const auto& button : btns)
        if (button) button->SetActive(false);
    FlipAdsShow();
    for (const auto& button : btns)
        if (button) button->SetActive(true);
    OrvoAdsMgr::Instance().ShowIcon(OrvoAdsIconPosition::Left);
    if (NeedRequestStoreReview()) RequestStoreReview();
    // Flips the preference back half a second after the flip above: 0 became 1 and returns to 0,
    // unless OnGameOver or ContinueGame cancels the call first.
    Invoke(&PanelGameOver::ShowAdsInsert, 0.5f);
}

void PanelGameOver::Back() {
    // Tested before the countdown, so time left in continueLeftTime cannot matter once the over
    // view is up.
    if (showover->activeSelf()) {
        engine::Debug::Log("Back: main menu");
        if (gameMgr) gameMgr->mymenu();
    } else if (continueLeftTime > 0.0f) {
        // Declining the offer: the over view now, and no second one when the countdown ends.
        engine::Debug::Log("Back: over view");
        CancelInvoke(&PanelGameOver::ShowOver);
        continueLeftTime = -1.0f;
        ShowOver();
    } else {
        engine::Debug::Log("Back: nothing to go back to here");  // the panel is still opening
    }
}

void PanelGameOver::ShowAdsInsert() { FlipAdsShow(); }

void PanelGameOver::ShowRewardAds() {
    ContinueGame();
    FlipAdsShow();
}

void PanelGameOver::ContinueGame() {
    // A "ShowOver" still pending from the countdown would otherwise run during play and ask
    // for an icon ad over the running game.
    CancelInvoke();
    gameObject()->SetActive(false);
    if (GameMgr* mgr = gameMgr.get())
        mgr->ContinueGame();
    else
        engine::Debug::LogError("PanelGameOver: gameMgr is not set; the lost game cannot continue");
}

bool PanelGameOver::NeedRequestStoreReview() const {
    if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer) return false;
    const DataModel& record = DataModel::Instance();
    // The threshold itself counts: with 3 set, two games give false and three give true, as long
    // as no store review has been recorded.
    return record.gameTimes() >= RequestStoreReviewGameTimesCount && record.storeReviewTimes() <= 0;
}

void PanelGameOver::RequestStoreReview() {
    // Android has no in-app review here, and the iOS prompt is not part of this build.
}
