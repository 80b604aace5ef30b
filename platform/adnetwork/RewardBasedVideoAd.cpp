/*
 * Passes the shared video's load and overlay results on to its listener lists. LoadAd leads to
 * OnLoaded or OnFailedToLoad by way of the runtime's ticks; Show spends the ad and opens the
 * overlay, whose close comes back through OnOverlayClosed.
 */
#include "platform/adnetwork/RewardBasedVideoAd.h"

#include "platform/adnetwork/AdNetworkRuntime.h"
#include "platform/adnetwork/AdNetworkSettings.h"

namespace adnetwork {

RewardBasedVideoAd& RewardBasedVideoAd::Instance() { return AdNetworkRuntime::Get().rewardBasedVideo(); }

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
    SetUnitId(unitId);
    BeginLoad(request);
}

void RewardBasedVideoAd::Show() {
    if (!IsLoaded()) return;
    Consume();
    // The callback holds the video weakly, so an overlay that outlives it closes without notifying
    // anyone.
    std::weak_ptr<AdUnit> self = weak_from_this();
    AdNetworkRuntime::Get().ShowOverlay(
        AdNetworkRuntime::OverlayKind::RewardedVideo, [self](float secondsShown) {
            if (auto video = std::static_pointer_cast<RewardBasedVideoAd>(self.lock()))
                video->OnOverlayClosed(secondsShown);
        });
}

void RewardBasedVideoAd::OnLoaded() { Raise(OnAdLoaded, EventArgs{}); }

void RewardBasedVideoAd::OnFailedToLoad(const std::string& message) {
    Raise(OnAdFailedToLoad, AdFailedToLoadEventArgs{message});
}

void RewardBasedVideoAd::OnOverlayClosed(float secondsShown) {
    const AdNetworkSettings& settings = AdNetworkSettings::Current();
    // The reward is raised before the close, so a listener that loads the next video on close has
    // already been paid. With rewardSeconds at 5, closing at 4.9 raises only the close and closing
    // at 5 raises both.
    if (secondsShown >= settings.rewardSeconds)
        Raise(OnAdRewarded, Reward{settings.rewardType, settings.rewardAmount});
    Raise(OnAdClosed, EventArgs{});
}

}  // namespace adnetwork
