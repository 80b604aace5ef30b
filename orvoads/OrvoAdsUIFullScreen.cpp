// The full-screen side of the ad view: inserts and rewards, their countdown, close button,
// the confirmation window of an early reward close, and the reward rule.
#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "orvoads/OrvoAdsUI.h"

using engine::Color;

void OrvoAdsUI::ShowFullScreenClose() { SetActive(fullScreenCloseBtn.get(), true); }

void OrvoAdsUI::PlayFullScreenImage(std::shared_ptr<engine::Texture> texture, float showTime,
                                    float canCloseTime) {
    StopDelay(timerFullScreen_);
    engine::ui::RawImage& picture = *fullScreenImage_;
    DropImageTexture(picture);
    fullScreenVideoPlayer->Stop();  // a video shown before would go on playing unseen
    picture.color = Color::White();
    picture.texture = std::move(texture);
    SetActive(fullScreenImageNode.get(), true);
    if (CloseWnd) CloseWnd->SetActive(false);
    fullScreenLeftText->text.clear();
    isShowFullScreenPlaying_ = true;
    fullScreenVideoFailed_ = false;
    // A creative without a show time has no countdown: it never inherits the last ad's.
    leftTimeFullScreen_ = showTime > 0.0f ? showTime : 0.0f;
    SetActive(fullScreenCloseBtn.get(), false);
    if (canCloseTime >= 0.0f)
        timerFullScreen_.push_back(DelayCall(canCloseTime, [this] { ShowFullScreenClose(); }));
    PauseGameAudio();
}

void OrvoAdsUI::PlayFullScreenVideo(const std::string& url, float showTime, float canCloseTime) {
    StopDelay(timerFullScreen_);
    engine::ui::RawImage& picture = *fullScreenImage_;
    DropImageTexture(picture);
    picture.texture = fullScreenVideoPlayer->targetTexture;
    fullScreenVideoPlayer->url = url;
    fullScreenVideoPlayer->Prepare();
    picture.color = Color::Black();
    SetActive(fullScreenImageNode.get(), true);
    if (CloseWnd) CloseWnd->SetActive(false);
    fullScreenLeftText->text.clear();
    // The countdown starts when the video is ready, also when this replaces a counting ad.
    isShowFullScreenPlaying_ = false;
    fullScreenVideoFailed_ = false;
    leftTimeFullScreen_ = showTime > 0.0f ? showTime : 0.0f;
    SetActive(fullScreenCloseBtn.get(), false);
    delayTimeFullScreen_ = canCloseTime;
    PauseGameAudio();
}

void OrvoAdsUI::onFullScreenVideoPrepare(engine::VideoPlayer& player) {
    if (!fullScreenImageNode->gameObject()->activeSelf()) return;
    fullScreenImage_->color = Color::White();
    player.Play();
    isShowFullScreenPlaying_ = true;
    if (delayTimeFullScreen_ >= 0.0f)
        timerFullScreen_.push_back(DelayCall(delayTimeFullScreen_, [this] { ShowFullScreenClose(); }));
}

void OrvoAdsUI::onFullScreenVideoError(engine::VideoPlayer& player, const std::string& reason) {
    if (!fullScreenImageNode->gameObject()->activeSelf()) return;
    // Nothing was watched: the countdown ends, no reward is earned, and the close button
    // shows after the creative's close delay so that the player can always leave.
    engine::Debug::LogWarning("OrvoAdsUI: the full-screen video " + player.url + " never prepared (" +
                              reason + "); its countdown ends");
    fullScreenVideoFailed_ = true;
    leftTimeFullScreen_ = 0.0f;
    isShowFullScreenPlaying_ = false;
    fullScreenLeftText->text = "OK";
    if (delayTimeFullScreen_ < 0.0f)
        ShowFullScreenClose();
    else
        timerFullScreen_.push_back(DelayCall(delayTimeFullScreen_, [this] { ShowFullScreenClose(); }));
}

void OrvoAdsUI::CountDown(float dt) {
    if (leftTimeFullScreen_ > 0.0f) {
        fullScreenLeftText->text = std::to_string(static_cast<int>(leftTimeFullScreen_) + 1);
        leftTimeFullScreen_ -= dt;
    } else {
        fullScreenLeftText->text = "OK";
        isShowFullScreenPlaying_ = false;
        ShowFullScreenClose();
    }
}

void OrvoAdsUI::fullScreenAdsTouch() {
    engine::Debug::LogError("fullScreenAdsTouch");
    OnFullScreenGoto.Invoke();
}

void OrvoAdsUI::FullScreenClose(bool checkTime) {
    if (checkTime && isReward && leftTimeFullScreen_ > 0.0f) {
        isShowFullScreenPlaying_ = false;
        if (CloseWnd) CloseWnd->SetActive(true);
        return;
    }
    SetActive(fullScreenImageNode.get(), false);
    fullScreenVideoPlayer->Stop();
    isShowFullScreenPlaying_ = false;
    ResumeGameAudio();
    if (isReward) {
        if (leftTimeFullScreen_ <= 0.0f && !fullScreenVideoFailed_) OnReward.Invoke();
        OnRewardClose.Invoke();
    } else {
        OnInsertClose.Invoke();
    }
}
