#include "platform/adnetwork/AdOverlay.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "localization/Localization.h"
#include "platform/adnetwork/AdNetworkSettings.h"

namespace adnetwork {

ENGINE_REGISTER_COMPONENT(AdOverlay)

void AdOverlay::Describe(engine::TypeBuilder<AdOverlay>& type) {
    type.Field("label", &AdOverlay::label)
        .Field("interstitialText", &AdOverlay::interstitialText)
        .Field("rewardedText", &AdOverlay::rewardedText)
        .Op("Close", &AdOverlay::Close);
}

void AdOverlay::Open(AdNetworkRuntime::OverlayKind kind, AdNetworkRuntime::OverlayClosed onClosed) {
    onClosed_ = std::move(onClosed);
    if (engine::ui::Text* text = label.get())
        text->text = Localization::Instance().GetText(
            kind == AdNetworkRuntime::OverlayKind::RewardedVideo ? rewardedText : interstitialText);
}

void AdOverlay::Update() {
    // Ads run in real time: the game's pause does not hold them.
    secondsShown_ += engine::Time::unscaledDeltaTime();
    const float autoClose = AdNetworkSettings::Current().autoCloseSeconds;
    if (autoClose > 0.0f && secondsShown_ >= autoClose) Close();
}

void AdOverlay::Close() {
    if (closed_) return;
    closed_ = true;
    if (onClosed_) onClosed_(secondsShown_);
    engine::Destroy(gameObject());
}

}  // namespace adnetwork
