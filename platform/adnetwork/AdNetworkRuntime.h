#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/TypeInfo.h"
#include "platform/adnetwork/AdPosition.h"
#include "platform/adnetwork/AdSize.h"

namespace adnetwork {

class AdUnit;
class RewardBasedVideoAd;

// The stand-in network's side of the app: ticks the loads and draws banners and full-screen
// ads on a canvas above everything. Made on first use from the template
// "templates/ui/AdNetwork"; survives scene loads and ends with its world. Its objects run
// while the world is suspended; a full-screen ad suspends the world while it shows.
class AdNetworkRuntime : public engine::Component {
    ENGINE_COMPONENT(AdNetworkRuntime)
  public:
    enum class OverlayKind { Interstitial, RewardedVideo };
    // Told how many real seconds the ad was on screen.
    using OverlayClosed = std::function<void(float secondsShown)>;

    engine::Ref<engine::GameObject> bannerTemplate;
    engine::Ref<engine::GameObject> overlayTemplate;
    float canvasPixelsPerPoint = 2.0f;  // a 720-pixel-wide canvas is a 360-point-wide phone

    static AdNetworkRuntime& Get();

    void Awake() override;
    void Update() override;

    void Track(std::weak_ptr<AdUnit> unit);
    RewardBasedVideoAd& rewardBasedVideo();
    // A banner strip, centred on the given edge; null when the template is missing.
    engine::GameObject* MakeBanner(AdSize size, AdPosition position);
    void ShowOverlay(OverlayKind kind, OverlayClosed onClosed);

  private:
    std::vector<std::weak_ptr<AdUnit>> units_;
    std::shared_ptr<RewardBasedVideoAd> rewarded_;
};

}  // namespace adnetwork
