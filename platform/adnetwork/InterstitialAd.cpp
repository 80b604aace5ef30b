/*
 * Spends the loaded ad before opening its overlay, and asks for no report when it closes.
 */
#include "platform/adnetwork/InterstitialAd.h"

#include "platform/adnetwork/AdNetworkRuntime.h"

namespace adnetwork {

void InterstitialAd::Show() {
    if (!IsLoaded()) return;
    Consume();
    AdNetworkRuntime::Get().ShowOverlay(AdNetworkRuntime::OverlayKind::Interstitial, {});
}

}  // namespace adnetwork
