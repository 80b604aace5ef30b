// A frame of the showcase scene (every kind of sprite, image, text and the video) at
// 720x1280 on the software renderer, against the same frame's SDL calls replayed bare, and
// against the frame drawn without the copies made at on-screen size (every scaled sprite
// stretched as it is drawn).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Presentation.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct ShowcaseEngine {
    ShowcaseEngine() {
        engine::Debug::SetEcho(false);
        engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
        e.SetScreenSize({720, 1280});
        presentation = engine::ui::Presentation::Install(e);
        e.scenes().LoadSceneList();
        e.scenes().LoadSceneNow("showcase");
        for (int i = 0; i < 30; ++i) e.Step(kDt);  // textures uploaded, texts rasterised
    }
    engine::Engine e;
    engine::ui::Presentation presentation;
};

void BM_ShowcaseFrame(benchmark::State& state) {
    ShowcaseEngine s;
    for (auto _ : state) s.e.Step(kDt);
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ShowcaseFrameStretchedEachDraw(benchmark::State& state) {
    ShowcaseEngine s;
    s.presentation.render->UseScaledCopies(false);
    for (auto _ : state) s.e.Step(kDt);
}
BENCHMARK(BM_ShowcaseFrameStretchedEachDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ShowcaseReplayedBare(benchmark::State& state) {
    ShowcaseEngine s;
    const engine::DrawList& calls = s.presentation.render->drawList();
    for (auto _ : state) calls.Replay(s.presentation.render->renderer());
    state.counters["sdl_calls"] = static_cast<double>(calls.commands().size());
}
BENCHMARK(BM_ShowcaseReplayedBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
