// Destroying a scene: the cost must grow with the number of objects, not with its square.
// Complexity is reported as a fit over sizes from 2,500 to 160,000 objects.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// A flat scene (one root with many children) or a deep one (chains of ten), each object
// with two components, in a world that has started them.
void BuildScene(engine::World& world, int objects, bool deep) {
    auto root = std::make_unique<engine::GameObject>("Root");
    engine::GameObject* parent = root.get();
    for (int i = 0; i < objects; ++i) {
        auto o = std::make_unique<engine::GameObject>("Object");
        o->AddComponent<engine::SpriteRenderer>();
        o->AddComponent<engine::Animator>();
        engine::GameObject* raw = o.get();
        parent->AddChild(std::move(o));
        parent = deep && i % 10 != 9 ? raw : root.get();
    }
    world.AddRoot(std::move(root), 1);
}

void DestroyScene(benchmark::State& state, bool deep) {
    const int objects = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>();
        BuildScene(e->world(), objects, deep);
        e->Step(1.0f / 60);
        state.ResumeTiming();
        e->world().DestroyRootsNow(false);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(objects);
}

void BM_DestroyFlatScene(benchmark::State& state) { DestroyScene(state, false); }
void BM_DestroyDeepScene(benchmark::State& state) { DestroyScene(state, true); }

BENCHMARK(BM_DestroyFlatScene)
    ->RangeMultiplier(4)
    ->Range(2500, 160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_DestroyDeepScene)
    ->RangeMultiplier(4)
    ->Range(2500, 160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
