#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

class AnimationClip;

// Plays animation clips (by state name = clip name) on its object: sprite frames, position,
// rotation, scale and colour keys, and events that call operations by name on the object's
// components. The default state plays whenever the component is enabled.
class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::string defaultState;

    void Play(const std::string& state);
    const std::string& currentState() const;
    bool isPlaying() const;
};

}  // namespace engine
