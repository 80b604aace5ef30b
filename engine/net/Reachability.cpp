/*
 * Condenses the machine's interface list and the kernel's route tables into one answer: local
 * network, carrier data or not reachable. Current() returns a forced value first, then a cached
 * answer less than a second old, and otherwise passes the result of the probe, or of
 * ReadInterfaces() when no probe is set, through Classify(). The forced value, the cache, the
 * probe and the clock live in one State taken from the current Services.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/route.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Services.h"

namespace engine {
namespace {

struct State {
    std::optional<NetworkReachability> forced;
    std::optional<NetworkReachability> cached;
    double askedAt = 0.0;
    std::function<std::vector<Reachability::Interface>()> probe;
    std::function<double()> clock;
};

State& S() { return Services::Current().Get<State>(); }

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Matches only at the start of the name: "wwan0" and "ppp1" are carrier interfaces, while "my-ppp"
// is not.
bool IsCarrier(const std::string& name) {
    for (const char* prefix : {"wwan", "wwp", "ppp", "rmnet"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// Interfaces that carry a default route, from the kernel's IPv4 and IPv6 route tables.
void MarkDefaultRoutes(std::map<std::string, Reachability::Interface>& byName) {
    std::ifstream v4("/proc/net/route");
    std::string line;
    std::getline(v4, line);  // column names
    while (std::getline(v4, line)) {
        std::istringstream in(line);
        std::string iface, destination, gateway;
        unsigned flags = 0;
        // The kernel prints the flags in hexadecimal, so std::hex must come before they are read.
        // A line with too few columns is skipped.
        if (!(in >> iface >> destination >> gateway >> std::hex >> flags)) continue;
        // An all-zero destination is the default route. Indexing byName creates an entry for an
        // interface that getifaddrs did not list, so a route alone is enough to make it known.
        if (destination == "00000000" && (flags & RTF_UP)) byName[iface].defaultRoute = true;
    }
    std::ifstream v6("/proc/net/ipv6_route");
    // This table has no line of column names, so reading starts with the first line.
    while (std::getline(v6, line)) {
        std::istringstream in(line);
        std::string destination, prefix, field, iface;
        if (!(in >> destination >> prefix)) continue;
        while (in >> field) iface = field;  // the interface is the last column
        // The kernel can keep a default entry on lo that leads nowhere, so lo is left out here.
        if (destination == std::string(32, '0') && prefix == "00" && iface != "lo")
            byName[iface].defaultRoute = true;
    }
}

}  // namespace

NetworkReachability Reachability::Classify(const std::vector<Interface>& interfaces) {
    bool local = false, carrier = false;
    for (const Interface& i : interfaces) {
        if (i.loopback || !((i.up && i.hasAddress) || i.defaultRoute)) continue;
        (IsCarrier(i.name) ? carrier : local) = true;
    }
    // Local network wins over carrier: with eth0 and wwan0 both usable, the answer is local.
    if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

std::vector<Reachability::Interface> Reachability::ReadInterfaces() {
    std::map<std::string, Interface> byName;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* a = list; a; a = a->ifa_next) {
            // getifaddrs lists an interface once per address, so the flags are or-ed together over
            // all entries of one name.
            Interface& i = byName[a->ifa_name];
            i.up = i.up || (a->ifa_flags & IFF_UP);
            i.loopback = i.loopback || (a->ifa_flags & IFF_LOOPBACK);
            // An interface without an address can have a null ifa_addr.
            const int family = a->ifa_addr ? a->ifa_addr->sa_family : AF_UNSPEC;
            i.hasAddress = i.hasAddress || family == AF_INET || family == AF_INET6;
        }
        freeifaddrs(list);
    }
    MarkDefaultRoutes(byName);
    std::vector<Interface> out;
    for (auto& [name, i] : byName) {
        i.name = name;
        // An entry that came only from the route table has no interface flags, so lo is also
        // recognised by name.
        if (name == "lo") i.loopback = true;
        out.push_back(i);
    }
    return out;
}

NetworkReachability Reachability::Current() {
    State& s = S();
    if (s.forced) return *s.forced;
    // Asking the machine costs system calls; a game may ask every frame.
    const double now = s.clock ? s.clock() : SteadySeconds();
    // Asked at 10.0, a call at 10.9 reuses the answer and one at 11.0 asks again.
    if (!s.cached || now - s.askedAt >= 1.0) {
        s.cached = Classify(s.probe ? s.probe() : ReadInterfaces());
        s.askedAt = now;
    }
    return *s.cached;
}

// Leaves the cache alone, so after nullopt the next Current() may still return an answer from
// before, if it is under a second old.
void Reachability::Force(std::optional<NetworkReachability> value) { S().forced = value; }

void Reachability::SetProbe(std::function<std::vector<Interface>()> probe) {
    S().probe = std::move(probe);
    S().cached.reset();
}

void Reachability::SetClock(std::function<double()> clock) {
    S().clock = std::move(clock);
    // askedAt was taken from the previous clock and cannot be compared with times from the new
    // one.
    S().cached.reset();
}

}  // namespace engine
