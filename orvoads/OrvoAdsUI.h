#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"
#include "orvoads/AdsEvent.h"
#include "orvoads/OrvoAdsIconPosition.h"

namespace engine {
class AudioSource;
class Texture;
class VideoPlayer;
namespace ui {
class Button;
class Canvas;
class RawImage;
class Text;
struct PointerEventData;
}  // namespace ui
}  // namespace engine

// The view of the in-house ads, at the root of the "OrvoAds" template: one icon ad (a small
// tile at an edge that can be touched, dragged and closed) and one full-screen ad (an insert
// or a reward, with a countdown, a close button and, for an early close of a reward, a
// confirmation window), each an image or a video. It knows nothing of the manager: it
// reports through its events, and raises OnUpdate at the end of every frame. Its timers run
// in unscaled time, on its own table of delayed calls. While a full-screen ad shows the
// game's playing audio sources are muted.
class OrvoAdsUI : public engine::Component {
    ENGINE_COMPONENT(OrvoAdsUI)
  public:
    using CallBack = std::function<void()>;

    AdsEvent OnIconGoto;
    AdsEvent OnFullScreenGoto;
    AdsEvent OnReward;
    AdsEvent OnIconClose;
    AdsEvent OnInsertClose;
    AdsEvent OnRewardClose;
    AdsEvent OnUpdate;

    // Parts of the template.
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::RawImage> iconImage;
    engine::Ref<engine::VideoPlayer> iconVideoPlayer;
    engine::Ref<engine::ui::RawImage> fullScreenImageNode;
    engine::Ref<engine::ui::RawImage> fullScreenImageH;
    engine::Ref<engine::ui::RawImage> fullScreenImageW;
    engine::Ref<engine::VideoPlayer> fullScreenVideoPlayer;
    engine::Ref<engine::ui::Button> icoBtn;
    engine::Ref<engine::ui::Button> fullScreenBtn;
    engine::Ref<engine::ui::Button> icoBtnClose;
    engine::Ref<engine::ui::Button> fullScreenCloseBtn;
    engine::Ref<engine::ui::Text> fullScreenLeftText;
    engine::Ref<engine::GameObject> CloseWnd;
    engine::Ref<engine::ui::Button> CloseWnd_Close;
    engine::Ref<engine::ui::Button> CloseWnd_Continue;

    // Settings.
    int ScreenSizeWidth = 720;
    int ScreenSizeHight = 1280;
    glm::vec2 iconSize{200.0f, 200.0f};

    // The full-screen ad showing (or last shown) is a reward; the manager writes it.
    bool isReward = false;

    void Start() override { Init(); }
    void Update() override;

    void Init();
    int DelayCall(float t, CallBack callBack);
    void StopDelay(std::vector<int>& timers);
    void StopDelay(int timer);
    void StopAllDelay();
    void PauseGameAudio();
    void ResumeGameAudio();
    void SetReward(bool flag) { isReward = flag; }
    bool IsReward() const { return isReward; }

    // Icon ad.
    void PlayIconImage(std::shared_ptr<engine::Texture> texture, float showTime, float canCloseTime);
    void PlayIconVideo(const std::string& url, float showTime, float canCloseTime);
    void SetIconPosition(OrvoAdsIconPosition position);
    void onIconVideoPrepare(engine::VideoPlayer& player);
    void iconAdsTouch();
    void iconAdsBeginDrag(const engine::ui::PointerEventData& data);
    void iconAdsDrag(const engine::ui::PointerEventData& data);
    void iconAdsEndDrag(const engine::ui::PointerEventData& data);
    void IconClose();

    // Full-screen ad.
    void PlayFullScreenImage(std::shared_ptr<engine::Texture> texture, float showTime, float canCloseTime);
    void PlayFullScreenVideo(const std::string& url, float showTime, float canCloseTime);
    void onFullScreenVideoPrepare(engine::VideoPlayer& player);
    void fullScreenAdsTouch();
    void FullScreenClose(bool checkTime);

    // State, read by tests and tools.
    engine::ui::RawImage* fullScreenImage() const;
    float leftTimeFullScreen() const { return leftTimeFullScreen_; }
    bool isShowFullScreenPlaying() const { return isShowFullScreenPlaying_; }
    bool dragIcon() const { return dragIcon_; }
    const std::vector<int>& timerIcon() const { return timerIcon_; }
    const std::vector<int>& timerFullScreen() const { return timerFullScreen_; }
    size_t pendingDelayCount() const { return timerList_.size(); }
    size_t mutedSourceCount() const { return playingAds_.size(); }
    engine::AudioSource* audioFull() const;

  private:
    struct Delayed {
        float remaining;
        CallBack callBack;
    };
    struct Muted {
        engine::Ref<engine::AudioSource> source;  // null once the source is gone
        float volume;
    };

    void RunDelayedCalls(float dt);
    void DriftIcon(float dt);
    void CountDown(float dt);
    void ShowIconClose();
    void ShowFullScreenClose();
    void onIconVideoError(engine::VideoPlayer& player, const std::string& reason);
    void onFullScreenVideoError(engine::VideoPlayer& player, const std::string& reason);
    // Drops a picture of an earlier image creative; the video's render texture stays.
    static void DropImageTexture(engine::ui::RawImage& image);
    static void SetActive(engine::Component* part, bool active);

    engine::Ref<engine::ui::RawImage> fullScreenImage_;
    engine::Ref<engine::AudioSource> audioFull_;
    std::vector<Muted> playingAds_;
    glm::vec2 lastIconPos_{0.0f};
    bool dragIcon_ = false;
    bool isShowFullScreenPlaying_ = false;
    float delayTimeFullScreen_ = 0.0f;
    float leftTimeFullScreen_ = 0.0f;
    float delayTimeIcon_ = 0.0f;
    float leftTimeIcon_ = 0.0f;
    // The full-screen video never prepared: its countdown has ended and it earns nothing.
    bool fullScreenVideoFailed_ = false;
    std::vector<int> timerIcon_;
    std::vector<int> timerFullScreen_;
    int timerListIdx_ = 0;
    std::map<int, Delayed> timerList_;
};
