/*
 * Draws uniform numbers from one generator kept in the current Services set, so seeding it fixes
 * the sequence of later draws.
 */
#include "engine/core/Random.h"

#include "engine/core/Services.h"

namespace engine {

std::mt19937& Random::engine() { return Services::Current().Get<State>().generator; }
std::optional<std::uint32_t>& Random::runSeedSlot() { return Services::Current().Get<State>().runSeed; }

int Random::Range(int minInclusive, int maxExclusive) {
    // Also keeps maxExclusive - 1 below from overflowing.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // The distribution is half-open, so its upper bound has to lie one float higher for
    // maxInclusive to be drawn.
    std::uniform_real_distribution<float> d(minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.0f));
    return d(engine());
}

}  // namespace engine
