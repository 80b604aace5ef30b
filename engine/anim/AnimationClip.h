#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationTrack.h"
#include "engine/core/Color.h"
#include "engine/core/Parsed.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

// A call made when the playhead reaches `time`: the first component of the animated object
// that has the operation gets it, with the argument if one is given.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    OperationArg arg;
};

// A clip loaded from an XML file under assets/ ("anims/eaterA/E1"):
//
//   <clip name="E1" length="0.5" loop="false">
//     <key time="0" sprite="sprites/game/eat1" position="0 0 0" rotation="0 0 15"
//          scale="1 1 1" color="#ffffffff"/>
//     <key time="0.25" scale="1.1 1.1 1"/>
//     <event time="0.4" function="PlayExpAudio"/>          (int="3", float="0.5" or string="x")
//   </clip>
//
// Each attribute of a key adds a key to that value's track: sprites switch at their key,
// position, rotation (Euler degrees), scale and colour are linear between keys. A clip
// without a name takes its file's name; without a length, its last key's or event's time.
// Events after the end fire at the end.
class AnimationClip final : public Asset {
  public:
    std::string name;
    float length = 0.0f;
    bool loop = false;
    AnimationTrack<std::shared_ptr<Sprite>> sprites;
    AnimationTrack<glm::vec3> positions;
    AnimationTrack<glm::vec3> rotations;
    AnimationTrack<glm::vec3> scales;
    AnimationTrack<Color> colors;
    std::vector<AnimationEvent> events;  // sorted by time

    // Reads a clip file, or says where it is not one. Sprites are loaded through Resources.
    static Parsed<std::shared_ptr<AnimationClip>> Parse(std::string_view xml, std::string_view fileName);
};

}  // namespace engine
