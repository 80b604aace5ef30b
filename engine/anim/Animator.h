#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

class AnimationClip;
struct AnimationEvent;

// Plays animation clips (by state name = clip name) on its object: sprite frames, position,
// rotation, scale and colour keys, and events that call operations by name on the object's
// components. The default state plays whenever the component is enabled.
//
// Rules:
// - Enabling the component (or activating its object) restarts the default state (the first
//   clip when none is named). Play shows the new state's first frame at once.
// - Time is scaled: the animation stands still at time scale 0. A state played during a frame
//   starts counting on the next frame.
// - Sprite frames go to the SpriteRenderer, else the ui::Image, of the same object; colour
//   keys to the SpriteRenderer, else the ui::Graphic. On a UI object position keys move the
//   rect's anchored position (x, y); elsewhere the local position.
// - Each event fires once per play (once per lap of a looping clip), also when one frame
//   jumps past its time or past the end; an event that plays another state, disables the
//   animator or deactivates the object ends the current frame's events.
// - A clip that does not loop holds its last frame and stops playing at its end.
class Animator : public Component {
    ENGINE_COMPONENT(Animator)
  public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::string defaultState;

    void Play(const std::string& state);
    const std::string& currentState() const;
    bool isPlaying() const;
    // Seconds into the current state.
    float stateTime() const { return time_; }

    void OnEnable() override;
    void Update() override;

  private:
    static constexpr int kMaxLapsPerStep = 64;

    void Advance(float dt);
    void Apply(float t);
    // Fires the events due up to t; false when one of them took the animator elsewhere.
    bool FireEvents(float t, unsigned serial);
    void Fire(const AnimationEvent& e);

    const AnimationClip* current_ = nullptr;
    float time_ = 0.0f;
    size_t nextEvent_ = 0;
    bool playing_ = false;
    unsigned serial_ = 0;  // bumped by every Play, so events can tell they were overtaken
    long long playedOnFrame_ = -1;
};

}  // namespace engine
