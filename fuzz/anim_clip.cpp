// Animation clips: any clip file is read or refused with a reason, and an accepted clip plays
// (looping or not, with events) through steps short and long without hanging.
#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    std::string error;
    auto clip = engine::AnimationClip::Parse(fuzz::Text(data, size), "anims/fuzz", error);
    if (!clip) {
        fuzz::Require(!error.empty(), "a refused clip says why");
        return 0;
    }
    engine::Engine e(fuzz::Settings());
    engine::GameObject* o = engine::GameObject::Create("Animated");
    o->AddComponent<engine::SpriteRenderer>();
    auto* animator = o->AddComponent<engine::Animator>();
    animator->clips = {clip};
    animator->Play(clip->name);
    for (const float dt : {0.0f, 1.0f / 60, 0.02f, 1.0f, 1000.0f, 1.0f / 60}) e.Step(dt);
    return 0;
}
