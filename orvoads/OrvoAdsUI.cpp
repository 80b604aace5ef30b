/*
 * Lays out the ad view, wires its controls and drives it frame by frame. Init picks the portrait
 * or landscape image and connects buttons, drag events and both video players to their handlers.
 * Update then runs due delayed calls, moves the icon, counts the full-screen ad down and raises
 * OnUpdate, through which the manager starts requested ads. Delayed calls wait in a table keyed by
 * a rising number, and muted game sources wait in a list with their old volumes.
 */
#include "orvoads/OrvoAdsUI.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

using engine::AudioSource;
using engine::Color;
using engine::RenderTexture;
using engine::VideoPlayer;

ENGINE_REGISTER_COMPONENT(OrvoAdsUI)

void OrvoAdsUI::Describe(engine::TypeBuilder<OrvoAdsUI>& type) {
    type.Field("canvas", &OrvoAdsUI::canvas)
        .Field("iconImage", &OrvoAdsUI::iconImage)
        .Field("iconVideoPlayer", &OrvoAdsUI::iconVideoPlayer)
        .Field("fullScreenImageNode", &OrvoAdsUI::fullScreenImageNode)
        .Field("fullScreenImageH", &OrvoAdsUI::fullScreenImageH)
        .Field("fullScreenImageW", &OrvoAdsUI::fullScreenImageW)
        .Field("fullScreenVideoPlayer", &OrvoAdsUI::fullScreenVideoPlayer)
        .Field("icoBtn", &OrvoAdsUI::icoBtn)
        .Field("fullScreenBtn", &OrvoAdsUI::fullScreenBtn)
        .Field("icoBtnClose", &OrvoAdsUI::icoBtnClose)
        .Field("fullScreenCloseBtn", &OrvoAdsUI::fullScreenCloseBtn)
        .Field("fullScreenLeftText", &OrvoAdsUI::fullScreenLeftText)
        .Field("CloseWnd", &OrvoAdsUI::CloseWnd)
        .Field("CloseWnd_Close", &OrvoAdsUI::CloseWnd_Close)
        .Field("CloseWnd_Continue", &OrvoAdsUI::CloseWnd_Continue)
        .Field("ScreenSizeWidth", &OrvoAdsUI::ScreenSizeWidth)
        .Field("ScreenSizeHight", &OrvoAdsUI::ScreenSizeHight)
        .Field("iconSize", &OrvoAdsUI::iconSize)
        .Op("IconClose", &OrvoAdsUI::IconClose)
        .Op("iconAdsTouch", &OrvoAdsUI::iconAdsTouch)
        .Op("fullScreenAdsTouch", &OrvoAdsUI::fullScreenAdsTouch)
        .Op("StopAllDelay", &OrvoAdsUI::StopAllDelay)
        .Op("PauseGameAudio", &OrvoAdsUI::PauseGameAudio)
        .Op("ResumeGameAudio", &OrvoAdsUI::ResumeGameAudio);
}

// Switches the part's whole game object, not just the component; a null part is passed over.
void OrvoAdsUI::SetActive(engine::Component* part, bool active) {
    if (part) part->gameObject()->SetActive(active);
}

engine::ui::RawImage* OrvoAdsUI::fullScreenImage() const { return fullScreenImage_.get(); }

// Null except on Android, where Init makes the source.
AudioSource* OrvoAdsUI::audioFull() const { return audioFull_.get(); }

// Must run once for a view: the drag handlers are pushed onto the trigger's lists without clearing
// them, so a second run would have them called twice for one event.
void OrvoAdsUI::Init() {
    dragIcon_ = false;
    isShowFullScreenPlaying_ = false;
    if (CloseWnd) CloseWnd->SetActive(false);

    // Portrait lays out for the reference size as given; landscape and square turn it.
    const glm::ivec2 screen = engine::ScreenSize();
    // With 1080 and 1920 as the reference width and height, a 1920x1080 screen gives (1920, 1080)
    // and a 1080x1920 screen (1080, 1920). The choice is made here once and does not follow a
    // later turn of the screen.
    const bool portrait = screen.x < screen.y;
    const glm::vec2 reference =
        portrait ? glm::vec2(ScreenSizeWidth, ScreenSizeHight) : glm::vec2(ScreenSizeHight, ScreenSizeWidth);
    if (engine::ui::CanvasScaler* scaler = canvas ? canvas->scaler() : nullptr)
        scaler->referenceResolution = reference;
    fullScreenImage_ = portrait ? fullScreenImageH.get() : fullScreenImageW.get();
    SetActive(fullScreenImage_.get(), true);

    iconVideoPlayer->targetTexture =
        std::make_shared<RenderTexture>(static_cast<int>(iconSize.x), static_cast<int>(iconSize.y));
    iconVideoPlayer->prepareCompleted.AddListener([this](VideoPlayer& p) { onIconVideoPrepare(p); });
    iconVideoPlayer->errorReceived.AddListener(
        [this](VideoPlayer& p, const std::string& reason) { onIconVideoError(p, reason); });

    icoBtn->onClick.AddListener([this] { iconAdsTouch(); });
    if (auto* trigger = icoBtn->GetComponent<engine::ui::EventTrigger>()) {
        trigger->beginDragListeners.push_back([this](const auto& d) { iconAdsBeginDrag(d); });
        trigger->dragListeners.push_back([this](const auto& d) { iconAdsDrag(d); });
        trigger->endDragListeners.push_back([this](const auto& d) { iconAdsEndDrag(d); });
    } else {
        engine::Debug::LogError("OrvoAdsUI: the icon has no EventTrigger; it cannot be dragged");
    }
    icoBtnClose->onClick.AddListener([this] { IconClose(); });

    // Sized by the reference resolution, not by the screen's pixels, so it has the same
    // proportions as the layout.
    fullScreenVideoPlayer->targetTexture =
        std::make_shared<RenderTexture>(static_cast<int>(reference.x), static_cast<int>(reference.y));
    fullScreenVideoPlayer->prepareCompleted.AddListener(
        [this](VideoPlayer& p) { onFullScreenVideoPrepare(p); });
    fullScreenVideoPlayer->errorReceived.AddListener(
        [this](VideoPlayer& p, const std::string& reason) { onFullScreenVideoError(p, reason); });

    // On the phone the ad's sound goes through a source of its own, which muting leaves alone.
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        AudioSource* source = fullScreenImageNode->gameObject()->AddComponent<AudioSource>();
        source->playOnAwake = false;
        audioFull_ = source;
        fullScreenVideoPlayer->audioOutputMode = engine::VideoAudioOutputMode::AudioSource;
        fullScreenVideoPlayer->targetAudioSource = source;
    } else {
        fullScreenVideoPlayer->audioOutputMode = engine::VideoAudioOutputMode::Direct;
    }

    fullScreenBtn->onClick.AddListener([this] { fullScreenAdsTouch(); });
    // The close button passes true, while the window's own close button below passes false, as the
    // manager's CloseInsert and CloseReward do.
    fullScreenCloseBtn->onClick.AddListener([this] { FullScreenClose(true); });
    CloseWnd_Close->onClick.AddListener([this] {
        if (CloseWnd) CloseWnd->SetActive(false);
        FullScreenClose(false);
    });
    CloseWnd_Continue->onClick.AddListener([this] {
        // Lets Update call CountDown again, so the ad goes on from where the window held it.
        isShowFullScreenPlaying_ = true;
        if (CloseWnd) CloseWnd->SetActive(false);
    });
}

void OrvoAdsUI::Update() {
    // Unscaled time keeps the ads running when the game slows or stops its own clock.
    const float dt = engine::Time::unscaledDeltaTime();
    RunDelayedCalls(dt);
    if (!dragIcon_) DriftIcon(dt);
    // Read after the delayed calls, so a call that sets the flag gets its first countdown step in
    // this same frame.
    if (isShowFullScreenPlaying_) CountDown(dt);
    // Comes last, so an ad the manager starts here loses no time to the frame that started it.
    OnUpdate.Invoke();
}

// ---- delayed calls -------------------------------------------------------------------------

int OrvoAdsUI::DelayCall(float t, CallBack callBack) {
    // Numbers only rise, so the map's key order is the order of the calls. Nothing runs from here,
    // even for a time of zero; such a call waits for the next RunDelayedCalls.
    ++timerListIdx_;
    timerList_.emplace(timerListIdx_, Delayed{t, std::move(callBack)});
    return timerListIdx_;
}

void OrvoAdsUI::RunDelayedCalls(float dt) {
    if (timerList_.empty()) return;
    // The table is rebuilt, not edited while walked; calls that came due run after, in the
    // order they were made, so a call may schedule or cancel others safely.
    std::map<int, Delayed> next;
    std::vector<CallBack> due;
    for (auto& [id, entry] : timerList_) {
        // With 0.05 seconds left and frames of 0.02, the rest goes 0.03, 0.01, -0.01, and the call
        // runs in the third frame.
        const float r = entry.remaining - dt;
        if (r <= 0.0f)
            due.push_back(std::move(entry.callBack));
        else
            next.emplace(id, Delayed{r, std::move(entry.callBack)});
    }
    // Put in place before any call runs, so one scheduled by a due call joins the new table and
    // first loses time next frame. Calls already due have left the table, and cancelling them now
    // has no effect.
    timerList_ = std::move(next);
    for (const CallBack& call : due)
        if (call) call();
}

void OrvoAdsUI::StopDelay(std::vector<int>& timers) {
    // A number whose call has already run is simply not found, so stale ones do no harm.
    for (int id : timers) timerList_.erase(id);
    timers.clear();
}

void OrvoAdsUI::StopDelay(int timer) { timerList_.erase(timer); }

void OrvoAdsUI::StopAllDelay() {
    // The lists of numbers are emptied with the table, so none is left that refers to a dropped
    // call.
    timerIcon_.clear();
    timerFullScreen_.clear();
    timerList_.clear();
}

// ---- game audio ----------------------------------------------------------------------------

void OrvoAdsUI::PauseGameAudio() {
    // Muting goes by volume and not by pausing, so the sources keep their place in the sound. One
    // that starts playing later is not covered until this runs again.
    std::vector<AudioSource*> sources;
    AudioSource::FindAll(sources);
    for (AudioSource* source : sources) {
        if (!source->gameObject()->activeInHierarchy() || !source->enabled() || !source->isPlaying())
            continue;
        if (source == audioFull_.get()) continue;
        // A source already muted must not be saved again: after 0.8 was stored, a second entry
        // would store 0, and ResumeGameAudio, going in order, would end on silence.
        const bool known = std::any_of(playingAds_.begin(), playingAds_.end(),
                                       [source](const Muted& m) { return m.source.get() == source; });
        if (known) continue;
        playingAds_.push_back({source, source->volume});
        source->volume = 0.0f;
    }
}

void OrvoAdsUI::ResumeGameAudio() {
    // A source destroyed meanwhile (a scene change) reads as null and is left alone.
    for (const Muted& m : playingAds_)
        if (AudioSource* source = m.source.get()) source->volume = m.volume;
    // Emptied so that the next mute saves fresh volumes and a repeated resume changes nothing.
    playingAds_.clear();
}

// Releases a picture once it is no longer needed but leaves a RenderTexture in place, since the
// video players draw into theirs again for later ads. An image without a texture is left as it is.
void OrvoAdsUI::DropImageTexture(engine::ui::RawImage& image) {
    if (image.texture && !dynamic_cast<RenderTexture*>(image.texture.get())) image.texture.reset();
}
