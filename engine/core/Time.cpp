#include "engine/core/Time.h"

namespace engine {

Time::State Time::s_;

void Time::Reset() {
    const float fixedDt = s_.fixedDeltaTime;
    const float maxDt = s_.maximumDeltaTime;
    s_ = State{};
    s_.fixedDeltaTime = fixedDt;
    s_.maximumDeltaTime = maxDt;
}

}  // namespace engine
