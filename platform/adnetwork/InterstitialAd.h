#pragma once
#include <string>

#include "platform/adnetwork/AdUnit.h"

namespace adnetwork {

// A full-screen ad shown over the game until the player closes it.
class InterstitialAd final : public AdUnit {
  public:
    explicit InterstitialAd(std::string unitId) : AdUnit(std::move(unitId)) {}

    void LoadAd(const AdRequest& request) { BeginLoad(request); }
    // Shows the loaded ad; without one it does nothing.
    void Show();
};

}  // namespace adnetwork
