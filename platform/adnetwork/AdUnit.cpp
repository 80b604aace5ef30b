/*
 * Runs a load from start to result: BeginLoad sets the countdown and registers with the runtime,
 * whose ticks run it down and settle it as Loaded or Failed.
 */
#include "platform/adnetwork/AdUnit.h"

#include "platform/adnetwork/AdNetworkRuntime.h"
#include "platform/adnetwork/AdNetworkSettings.h"

namespace adnetwork {

void AdUnit::BeginLoad(const AdRequest& /*request*/) {
    state_ = State::Loading;
    secondsLeft_ = AdNetworkSettings::Current().loadSeconds;
    // The unit must be owned by a shared_ptr; otherwise this weak reference is empty and the load
    // is never ticked.
    AdNetworkRuntime::Get().Track(weak_from_this());
}

void AdUnit::Tick(float realSeconds) {
    if (state_ != State::Loading) return;
    secondsLeft_ -= realSeconds;
    if (secondsLeft_ > 0.0f) return;
    const AdNetworkSettings& settings = AdNetworkSettings::Current();
    std::string failure;
    // A missing id is found only when the time is up, and its message wins over the failLoads one.
    if (unitId_.empty())
        failure = "No ad unit id";
    else if (settings.failLoads)
        failure = settings.failMessage;
    if (failure.empty()) {
        // The state changes before the hook runs, so a listener sees the result and can start a
        // new load that is not overwritten afterwards.
        state_ = State::Loaded;
        OnLoaded();
    } else {
        state_ = State::Failed;
        OnFailedToLoad(failure);
    }
}

}  // namespace adnetwork
