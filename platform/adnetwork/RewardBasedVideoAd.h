#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/adnetwork/AdEventArgs.h"
#include "platform/adnetwork/AdUnit.h"

namespace adnetwork {

// The network's one rewarded video object. Listeners are called in the order added.
class RewardBasedVideoAd final : public AdUnit {
  public:
    template <class Args>
    using Handler = std::function<void(const RewardBasedVideoAd& sender, const Args& args)>;

    RewardBasedVideoAd() : AdUnit({}) {}

    static RewardBasedVideoAd& Instance();

    void LoadAd(const AdRequest& request, const std::string& unitId);
    // Shows the loaded video; without one it does nothing.
    void Show();

    std::vector<Handler<EventArgs>> OnAdLoaded;
    std::vector<Handler<AdFailedToLoadEventArgs>> OnAdFailedToLoad;
    std::vector<Handler<Reward>> OnAdRewarded;
    std::vector<Handler<EventArgs>> OnAdClosed;

  private:
    void OnLoaded() override;
    void OnFailedToLoad(const std::string& message) override;
    void OnOverlayClosed(float secondsShown);

    template <class Args>
    void Raise(const std::vector<Handler<Args>>& handlers, const Args& args) const {
        const auto copy = handlers;  // a listener may subscribe more
        for (const auto& handler : copy) handler(*this, args);
    }
};

}  // namespace adnetwork
