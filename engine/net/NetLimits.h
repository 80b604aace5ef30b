#pragma once
#include <cstdint>

namespace engine {

// Safe defaults for every remote transfer: how long a connection may take to open, how long a
// whole transfer may last, and how many body bytes are kept before the transfer is cut. Tests
// shrink them; a game may widen them for large files.
struct NetLimits {
    long connectTimeoutMs = 15000;
    long totalTimeoutMs = 120000;  // also bounds a web request whose own timeout is 0
    std::int64_t maxBodyBytes = 64ll * 1024 * 1024;
    long maxRedirects = 10;  // legacy downloads; web requests carry their own limit

    static const NetLimits& Get();
    static void Set(const NetLimits& limits);  // applies to transfers started afterwards
};

}  // namespace engine
