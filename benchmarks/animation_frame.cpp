// Steady-state frames of animation, fades and audio sources: how long a frame takes and how
// many heap allocations it makes (the target is none).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "support/AllocationCounter.h"

// Counts the animation events it receives.
class Beat : public engine::Component {
    ENGINE_COMPONENT(Beat)
  public:
    int beats = 0;
    void OnBeat() { ++beats; }
};
// Describe publishes OnBeat under the text that the clip's events carry, so renaming one means
// renaming the other.
ENGINE_REGISTER_COMPONENT(Beat)
void Beat::Describe(engine::TypeBuilder<Beat>& type) { type.Op("OnBeat", &Beat::OnBeat); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A chewing loop: four sprite frames, a squash on the scale, a tint and two events per lap.
std::shared_ptr<engine::AnimationClip> ChewClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "chew";
    clip->length = 0.4f;
    clip->loop = true;
    // Keys fall at 0, 0.1, 0.2 and 0.3 s, leaving the last sprite 0.1 s before the lap ends at
    // 0.4.
    for (int i = 0; i < 4; ++i) clip->sprites.Add(0.1f * i, std::make_shared<engine::Sprite>());
    // The first and last scales are equal, so the loop restarts without a jump.
    clip->scales.Add(0.0f, glm::vec3(1.0f));
    clip->scales.Add(0.2f, glm::vec3(1.1f, 0.9f, 1.0f));
    clip->scales.Add(0.4f, glm::vec3(1.0f));
    clip->colors.Add(0.0f, engine::Color::White());
    clip->colors.Add(0.4f, engine::Color{1.0f, 0.8f, 0.8f, 1.0f});
    clip->events.push_back({0.1f, "OnBeat", {}});
    clip->events.push_back({0.3f, "OnBeat", {}});
    return clip;
}

// Builds count eaters, each with a looping animation and a looping sound, plus as many separate
// fading images, then measures whole engine steps over all of them.
void BM_AnimationFadesAndSourcesFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine e;
    e.Emplace<engine::AudioSystem>(true);
    // The clip and the tone are shared by all eaters, so a larger count adds players but no
    // further clip data.
    const auto chew = ChewClip();
    auto tone = std::make_shared<engine::AudioClip>();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* eater = engine::GameObject::Create("Eater");
        eater->AddComponent<engine::SpriteRenderer>();
        eater->AddComponent<Beat>();
        auto* animator = eater->AddComponent<engine::Animator>();
        animator->clips.push_back(chew);
        animator->Play("chew");

        auto* source = eater->AddComponent<engine::AudioSource>();
        source->clip = tone;
        source->loop = true;
        source->Play();

        auto* flash = engine::GameObject::Create("Flash")->AddComponent<engine::ui::Image>();
        // A million seconds is 60 million frames at this step, so the fades are still running
        // while frames are measured.
        engine::Tween::FadeAlpha(flash, 0.0f, 1.0e6f, [] {});
    }
    // 120 steps make 2 s, or five laps of the chew clip.
    for (int i = 0; i < 120; ++i) e.Step(kFrame);  // past every first-frame set-up

    // Read after the warm-up, so building the objects does not count towards the result.
    const std::uint64_t before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        e.Step(kFrame);
        ++frames;
    }
    // The fallback to 1 avoids dividing by zero if no frame ran.
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames ? frames : 1);
}
// Comparing 1 with 64 shows how the cost grows with the number of eaters.
BENCHMARK(BM_AnimationFadesAndSourcesFrame)->Arg(1)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
