/*
 * Joins two independent conditions, loaded and wanted, in Refresh, so Show and the end of the load
 * may come in either order. The strip is made when both hold and is then switched on and off.
 */
#include "platform/adnetwork/BannerView.h"

#include "engine/core/World.h"
#include "platform/adnetwork/AdNetworkRuntime.h"

namespace adnetwork {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : AdUnit(std::move(unitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    if (engine::GameObject* strip = strip_.get()) engine::Destroy(strip);
}

void BannerView::Show() {
    shown_ = true;
    Refresh();
}

void BannerView::Hide() {
    shown_ = false;
    Refresh();
}

bool BannerView::isVisible() const {
    const engine::GameObject* strip = strip_.get();
    return strip && strip->activeSelf() && !strip->isDestroyed();
}

void BannerView::OnLoaded() { Refresh(); }

void BannerView::Refresh() {
    // Only making a strip needs a loaded ad; an existing one stays up during a reload. If
    // MakeBanner gives null, the next Refresh tries again.
    if (!strip_.get() && shown_ && IsLoaded()) strip_ = AdNetworkRuntime::Get().MakeBanner(size_, position_);
    if (engine::GameObject* strip = strip_.get()) strip->SetActive(shown_);
}

}  // namespace adnetwork
