#pragma once
#include <memory>
#include <string>

#include "platform/adnetwork/AdRequest.h"

namespace adnetwork {

// One ad unit of the stand-in network. A load reports after the configured number of real
// seconds (the network does not stop for the game's pauses); the runtime ticks it.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
  public:
    enum class State { Idle, Loading, Loaded, Failed };

    virtual ~AdUnit() = default;

    const std::string& unitId() const { return unitId_; }
    State state() const { return state_; }
    bool IsLoaded() const { return state_ == State::Loaded; }

    // Called by the runtime with the frame's real seconds.
    void Tick(float realSeconds);

  protected:
    explicit AdUnit(std::string unitId) : unitId_(std::move(unitId)) {}

    void BeginLoad(const AdRequest& request);
    void SetUnitId(std::string unitId) { unitId_ = std::move(unitId); }
    // A shown ad is used up; the next show needs a new load.
    void Consume() { state_ = State::Idle; }

    virtual void OnLoaded() {}
    virtual void OnFailedToLoad(const std::string& /*message*/) {}

  private:
    std::string unitId_;
    State state_ = State::Idle;
    float secondsLeft_ = 0.0f;
};

}  // namespace adnetwork
