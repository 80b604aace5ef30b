// A drawn frame of play (the autoplay bot, moving pieces) at 720x1280 on the software
// renderer, against the same frame's SDL calls replayed bare: what the engine adds to what
// SDL must do for those pixels. And a frame of the main menu left alone, which changes only
// when something on it moves.
#include <benchmark/benchmark.h>

#include "support/PlaySession.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Steps drawn frames after `warmUp` seconds and reports the share of them whose calls changed.
void StepDrawnFrames(benchmark::State& state, bench::PlaySession::Player player, double warmUp) {
    bench::PlaySession s(player, bench::PlaySession::Drawing::EveryFrame);
    s.engine().RunFor(warmUp, kFrame);
    long long changed = 0, frames = 0;
    for (auto _ : state) {
        s.engine().Step(kFrame);
        changed += s.render().frameChanged() ? 1 : 0;
        ++frames;
    }
    state.counters["changed_share"] = static_cast<double>(changed) / static_cast<double>(frames);
}

void BM_PlayFrame(benchmark::State& state) {
    // Into a game, every texture uploaded.
    StepDrawnFrames(state, bench::PlaySession::Player::Champion, 20.0);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlayFrameReplayedBare(benchmark::State& state) {
    bench::PlaySession s(bench::PlaySession::Player::Champion, bench::PlaySession::Drawing::EveryFrame);
    s.engine().RunFor(20.0, kFrame);
    const engine::DrawList& calls = s.render().drawList();
    for (auto _ : state) calls.Replay(s.render().renderer());
    state.counters["sdl_calls"] = static_cast<double>(calls.commands().size());
}
BENCHMARK(BM_PlayFrameReplayedBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_IdleMenuFrame(benchmark::State& state) { StepDrawnFrames(state, bench::PlaySession::Player::Idle, 5.0); }
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
