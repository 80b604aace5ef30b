#pragma once

namespace adnetwork {

// A banner's size in device-independent points.
struct AdSize {
    int width = 0;
    int height = 0;

    static AdSize Banner() { return {320, 50}; }
};

}  // namespace adnetwork
