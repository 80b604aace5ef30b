#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"

namespace engine {

// Whether the machine can reach the internet, judged from its network interfaces: a
// non-loopback interface that is up with an address, or a default route, counts. Mobile
// data interfaces (wwan, ppp, rmnet) count as carrier, everything else as local network.
// The machine is asked at most once a second; a forced value (--offline, tests) wins.
class Reachability {
  public:
    struct Interface {
        std::string name;
        bool up = false;
        bool loopback = false;
        bool hasAddress = false;
        bool defaultRoute = false;
    };

    static NetworkReachability Current();
    static void Force(std::optional<NetworkReachability> value);  // nullopt: ask the machine

    static NetworkReachability Classify(const std::vector<Interface>& interfaces);
    // What the machine has now (getifaddrs and the kernel's route tables).
    static std::vector<Interface> ReadInterfaces();

    // Tests replace how interfaces are read and how time passes (seconds); null restores.
    static void SetProbe(std::function<std::vector<Interface>()> probe);
    static void SetClock(std::function<double()> clock);
};

}  // namespace engine
