/*
 * Keeps the one installed bridge in an engine service slot and fills the slot with a desktop
 * bridge the first time it is needed.
 */
#include "platform/bridge/PlatformBridge.h"

#include "engine/core/Services.h"
#include "platform/bridge/DesktopBridge.h"

namespace bridge {

namespace {
std::unique_ptr<PlatformBridge>& Installed() {
    return engine::Services::ValueOf<PlatformBridge, std::unique_ptr<PlatformBridge>>();
}
}  // namespace

PlatformBridge& PlatformBridge::Current() {
    if (!Installed()) Installed() = std::make_unique<DesktopBridge>();
    return *Installed();
}

std::unique_ptr<PlatformBridge> PlatformBridge::Install(std::unique_ptr<PlatformBridge> bridge) {
    // Moving out empties the slot, so installing nullptr leaves it empty until Current is next
    // called.
    std::unique_ptr<PlatformBridge> old = std::move(Installed());
    Installed() = std::move(bridge);
    return old;
}

}  // namespace bridge
