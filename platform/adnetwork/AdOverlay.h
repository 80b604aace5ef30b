#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"
#include "platform/adnetwork/AdNetworkRuntime.h"

namespace adnetwork {

// A full-screen ad on the network's canvas: covers the game until its close button is
// pressed (or, when the settings say so, until it closes by itself).
class AdOverlay : public engine::Component {
    ENGINE_COMPONENT(AdOverlay)
  public:
    engine::Ref<engine::ui::Text> label;
    // Language ids of the label's text for each kind of ad.
    std::string interstitialText = "AdInterstitial";
    std::string rewardedText = "AdRewarded";

    void Open(AdNetworkRuntime::OverlayKind kind, AdNetworkRuntime::OverlayClosed onClosed);
    void Update() override;
    void Close();

  private:
    AdNetworkRuntime::OverlayClosed onClosed_;
    float secondsShown_ = 0.0f;
    bool closed_ = false;
};

}  // namespace adnetwork
