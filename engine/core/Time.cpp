/*
 * Returns the clock to its starting values, time scale included, but keeps both configured step
 * lengths.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    State& s = S();
    const float fixedDt = s.fixedDeltaTime;
    const float maxDt = s.maximumDeltaTime;
    s = State{};
    s.fixedDeltaTime = fixedDt;
    s.maximumDeltaTime = maxDt;
}

}  // namespace engine
