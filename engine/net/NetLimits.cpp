/*
 * Keeps one set of limits per Services instance, which Get reads and Set overwrites as a whole.
 */
#include "engine/net/NetLimits.h"

#include "engine/core/Services.h"

namespace engine {
namespace {
NetLimits& Current() { return Services::Current().Get<NetLimits>(); }
}  // namespace

const NetLimits& NetLimits::Get() { return Current(); }
void NetLimits::Set(const NetLimits& limits) { Current() = limits; }

}  // namespace engine
