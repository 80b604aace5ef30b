#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "platform/adnetwork/AdPosition.h"
#include "platform/adnetwork/AdSize.h"
#include "platform/adnetwork/AdUnit.h"

namespace adnetwork {

// A banner strip. It appears once it is both loaded and shown; releasing the handle takes
// the strip off the screen.
class BannerView final : public AdUnit {
  public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView() override;

    void LoadAd(const AdRequest& request) { BeginLoad(request); }
    void Show();
    void Hide();

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // The strip is on screen.
    bool isVisible() const;

  private:
    void OnLoaded() override;
    void Refresh();

    AdSize size_;
    AdPosition position_;
    bool shown_ = false;
    engine::Ref<engine::GameObject> strip_;
};

}  // namespace adnetwork
