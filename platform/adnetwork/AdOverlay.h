#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"
#include "platform/adnetwork/AdNetworkRuntime.h"

namespace adnetwork {

// A full-screen ad on the network's canvas: covers the game until its close button is
// pressed (or, when the settings say so, until it closes by itself). While it shows it holds
// the game as a phone does: the world is suspended and only the network's objects run, on
// real time; the countdown label tells when it closes by itself.
class AdOverlay : public engine::Component {
    ENGINE_COMPONENT(AdOverlay)
  public:
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Text> countdown;  // optional
    // Language ids of the label's text for each kind of ad, and of the countdown ({0}: whole
    // seconds left).
    std::string interstitialText = "AdInterstitial";
    std::string rewardedText = "AdRewarded";
    std::string countdownText = "AdClosesIn";

    void Open(AdNetworkRuntime::OverlayKind kind, AdNetworkRuntime::OverlayClosed onClosed);
    void Update() override;
    void OnDestroy() override;
    void Close();

    float secondsShown() const { return secondsShown_; }

  private:
    void ShowCountdown();
    void LetGo();

    AdNetworkRuntime::OverlayClosed onClosed_;
    float secondsShown_ = 0.0f;
    bool closed_ = false;
};

}  // namespace adnetwork
