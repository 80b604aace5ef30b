/*
 * Shows one full-screen ad and reports at most once how long it was up. Open stores the callback,
 * fills the label and suspends the world; Update then counts real time and may close the ad, as
 * may the registered Close operation. Close resumes the world, calls back and destroys the object.
 */
#include "platform/adnetwork/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "localization/Localization.h"
#include "platform/adnetwork/AdNetworkSettings.h"

namespace adnetwork {

ENGINE_REGISTER_COMPONENT(AdOverlay)

void AdOverlay::Describe(engine::TypeBuilder<AdOverlay>& type) {
    type.Field("label", &AdOverlay::label)
        .Field("countdown", &AdOverlay::countdown)
        .Field("interstitialText", &AdOverlay::interstitialText)
        .Field("rewardedText", &AdOverlay::rewardedText)
        .Field("countdownText", &AdOverlay::countdownText)
        .Op("Close", &AdOverlay::Close);
}

void AdOverlay::Open(AdNetworkRuntime::OverlayKind kind, AdNetworkRuntime::OverlayClosed onClosed) {
    onClosed_ = std::move(onClosed);
    if (engine::ui::Text* text = label.get())
        text->text = Localization::Instance().GetText(
            kind == AdNetworkRuntime::OverlayKind::RewardedVideo ? rewardedText : interstitialText);
    if (engine::World* world = gameObject()->world()) world->Suspend(this);
    ShowCountdown();
}

void AdOverlay::Update() {
    // The ad's own clock: real time, as it runs while the game it covers is suspended.
    secondsShown_ += engine::Time::realDeltaTime();
    const float autoClose = AdNetworkSettings::Current().autoCloseSeconds;
    // With a setting of 0 this never fires, and the ad stays until Close is called from elsewhere.
    if (autoClose > 0.0f && secondsShown_ >= autoClose) Close();
    ShowCountdown();
}

void AdOverlay::ShowCountdown() {
    engine::ui::Text* text = countdown.get();
    if (!text) return;
    const float autoClose = AdNetworkSettings::Current().autoCloseSeconds;
    if (autoClose <= 0.0f || closed_) {
        text->text.clear();
        return;
    }
    // Rounding up keeps the label from reading 0 while time is left: closing at 5 with 3.2 seconds
    // shown leaves 1.8, displayed as 2.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, autoClose - secondsShown_)));
    text->text = Localization::Format(countdownText, std::to_string(left));
}

void AdOverlay::Close() {
    // A second press, or a press in the frame of an automatic close, must not report the ad twice.
    if (closed_) return;
    closed_ = true;
    // The hold is released first, so the callback already runs without this ad suspending the
    // world.
    LetGo();
    if (onClosed_) onClosed_(secondsShown_);
    engine::Destroy(gameObject());
}

// An overlay destroyed without Close must still release the world; its callback is not called
// then.
void AdOverlay::OnDestroy() { LetGo(); }

void AdOverlay::LetGo() {
    if (engine::World* world = gameObject()->world()) world->Resume(this);
}

}  // namespace adnetwork
