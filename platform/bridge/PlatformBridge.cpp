#include "platform/bridge/PlatformBridge.h"

#include "platform/bridge/DesktopBridge.h"

namespace bridge {

namespace {
std::unique_ptr<PlatformBridge>& Installed() {
    static std::unique_ptr<PlatformBridge> bridge;
    return bridge;
}
}  // namespace

PlatformBridge& PlatformBridge::Current() {
    if (!Installed()) Installed() = std::make_unique<DesktopBridge>();
    return *Installed();
}

std::unique_ptr<PlatformBridge> PlatformBridge::Install(std::unique_ptr<PlatformBridge> bridge) {
    std::unique_ptr<PlatformBridge> old = std::move(Installed());
    Installed() = std::move(bridge);
    return old;
}

}  // namespace bridge
