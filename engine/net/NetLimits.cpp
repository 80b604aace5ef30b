#include "engine/net/NetLimits.h"

namespace engine {
namespace {
NetLimits& Current() {
    static NetLimits limits;
    return limits;
}
}  // namespace

const NetLimits& NetLimits::Get() { return Current(); }
void NetLimits::Set(const NetLimits& limits) { Current() = limits; }

}  // namespace engine
