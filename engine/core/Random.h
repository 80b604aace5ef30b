#pragma once
#include <cstdint>
#include <optional>
#include <random>

namespace engine {

// The shared random generator every component draws from; seedable so that games and tests
// can be replayed.
class Random {
public:
    static void InitState(std::uint32_t seed) { engine().seed(seed); }
    static void InitState(std::seed_seq& seed) { engine().seed(seed); }
    // A seed fixed for the whole run (command line): whoever seeds per game derives its
    // seeds from it instead of the clock, so that the run repeats.
    static void SetRunSeed(std::optional<std::uint32_t> seed) { runSeedSlot() = seed; }
    static std::optional<std::uint32_t> runSeed() { return runSeedSlot(); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);

private:
    static std::mt19937& engine();
    struct State {
        std::mt19937 generator{12345u};
        std::optional<std::uint32_t> runSeed;
    };
    static std::optional<std::uint32_t>& runSeedSlot();
};

}  // namespace engine
