#pragma once
#include <string>

namespace adnetwork {

// What the network's notifications carry.
struct EventArgs {};

struct AdFailedToLoadEventArgs {
    std::string Message;
};

struct Reward {
    std::string Type;
    double Amount = 0.0;
};

}  // namespace adnetwork
