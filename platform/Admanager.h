#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"
#include "platform/adnetwork/AdEventArgs.h"

namespace adnetwork {
class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;
}  // namespace adnetwork

// The one place the game talks to the ad network: a banner, an interstitial and the shared
// rewarded video, each asked for again after it was shown. The first instance becomes the
// Engine's one and survives scene loads; later ones remove themselves.
class Admanager : public engine::Component {
    ENGINE_COMPONENT(Admanager)
  public:
    // Reads null once the instance is gone (a test's world ended); never reassigned while alive.
    static engine::Ref<Admanager>& instance();

    Admanager();
    ~Admanager() override;

    void Awake() override;
    void Start() override;

    void RequestBanner();
    void HideBanner();
    void RequestInterstitialAd();
    void ShowInterstitialAd();
    void RequestRewardedAd();
    void ShowRewardedAd();

    void HandleRewardBasedVideoLoaded(const adnetwork::RewardBasedVideoAd& sender,
                                      const adnetwork::EventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(const adnetwork::RewardBasedVideoAd& sender,
                                            const adnetwork::AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoRewarded(const adnetwork::RewardBasedVideoAd& sender,
                                        const adnetwork::Reward& args);
    void HandleRewardBasedVideoClosed(const adnetwork::RewardBasedVideoAd& sender,
                                      const adnetwork::EventArgs& args);

    // The handles as they stand, for whoever needs to look (tests, debug overlay).
    const adnetwork::BannerView* banner() const { return bannerView.get(); }
    const adnetwork::InterstitialAd* interstitial() const { return fullScreenAd.get(); }

  private:
    void intustialLoader();
    void VideoLoader();

    std::string appID;
    std::shared_ptr<adnetwork::BannerView> bannerView;
    std::string bannerID;
    std::shared_ptr<adnetwork::InterstitialAd> fullScreenAd;
    std::string fullScreenAdID;
    adnetwork::RewardBasedVideoAd* rewardedAd = nullptr;
    std::string rewardedAdID;
};
