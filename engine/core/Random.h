#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The shared random generator every component draws from; seedable so that games and tests
// can be replayed.
class Random {
public:
    static void InitState(std::uint32_t seed) { engine().seed(seed); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);

private:
    static std::mt19937& engine();
};

}  // namespace engine
