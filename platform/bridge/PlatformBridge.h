#pragma once
#include <memory>
#include <string>

#include "platform/bridge/BridgeValue.h"

namespace bridge {

// The game's way into the phone's platform classes, by class, method and field name, the way
// the share code talks to the share sheet. One bridge is installed at a time: the desktop one
// unless a test installs a recording one.
class PlatformBridge {
  public:
    virtual ~PlatformBridge() = default;

    // new className(args...)
    virtual ObjectRef New(const std::string& className, const Args& args) = 0;
    // className.method(args...)
    virtual Value CallStatic(const std::string& className, const std::string& method, const Args& args) = 0;
    // target.method(args...); a null target is logged and gives null.
    virtual Value Call(const ObjectRef& target, const std::string& method, const Args& args) = 0;
    // className.field (constants such as Intent.ACTION_SEND, the player's current activity).
    virtual Value GetStatic(const std::string& className, const std::string& field) = 0;

    static PlatformBridge& Current();
    // Replaces the installed bridge (nullptr: back to the desktop one); returns the old one.
    static std::unique_ptr<PlatformBridge> Install(std::unique_ptr<PlatformBridge> bridge);
};

// The player class whose static "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "com.munchlane.engine.GamePlayer";

}  // namespace bridge
