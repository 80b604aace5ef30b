// A drawn frame of play (the autoplay bot, moving pieces) on the software renderer, at
// 720x1280 and at a window's drawable size (542x942: the window lays out at that size, so
// every sprite is drawn scaled), against the same frame's SDL calls replayed bare (what the
// engine adds to what SDL must do for those pixels) and against the frame drawn without the
// copies made at on-screen size (every scaled sprite stretched as it is drawn, as before
// them). And a frame of the main menu left alone, which changes only when something on it
// moves.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "support/AllocationCounter.h"
#include "support/PlaySession.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::ivec2 kPhone{720, 1280}, kWindow{542, 942};

enum class Copies { Used, StretchEachDraw };

// Steps drawn frames after `warmUp` seconds and reports the share of them whose calls changed,
// the memory the copies take and the mallocs inside SDL and the C libraries a frame.
void StepDrawnFrames(benchmark::State& state, bench::PlaySession::Player player, double warmUp,
                     glm::ivec2 size = kPhone, Copies copies = Copies::Used) {
    bench::PlaySession s(player, bench::PlaySession::Drawing::EveryFrame);
    s.engine().SetScreenSize(size);
    s.render().UseScaledCopies(copies == Copies::Used);
    s.engine().RunFor(warmUp, kFrame);
    long long changed = 0, frames = 0;
    const std::uint64_t news = bench::AllocationCount(), mallocs = bench::MallocCount();
    for (auto _ : state) {
        s.engine().Step(kFrame);
        changed += s.render().frameChanged() ? 1 : 0;
        ++frames;
    }
    const auto theirs =
        static_cast<double>((bench::MallocCount() - mallocs) - (bench::AllocationCount() - news));
    state.counters["changed_share"] = static_cast<double>(changed) / static_cast<double>(frames);
    state.counters["c_malloc_per_frame"] = theirs / static_cast<double>(frames);
    state.counters["copies_MiB"] = static_cast<double>(s.render().scaledCopyBytes()) / (1024.0 * 1024.0);
}

// Into a game, every texture uploaded.
void ReplayBare(benchmark::State& state, glm::ivec2 size) {
    bench::PlaySession s(bench::PlaySession::Player::Champion, bench::PlaySession::Drawing::EveryFrame);
    s.engine().SetScreenSize(size);
    s.engine().RunFor(20.0, kFrame);
    const engine::DrawList& calls = s.render().drawList();
    for (auto _ : state) calls.Replay(s.render().renderer());
    state.counters["sdl_calls"] = static_cast<double>(calls.commands().size());
}

void BM_PlayFrame(benchmark::State& state) {
    StepDrawnFrames(state, bench::PlaySession::Player::Champion, 20.0);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlayFrameReplayedBare(benchmark::State& state) { ReplayBare(state, kPhone); }
BENCHMARK(BM_PlayFrameReplayedBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlayFrameStretchedEachDraw(benchmark::State& state) {
    StepDrawnFrames(state, bench::PlaySession::Player::Champion, 20.0, kPhone, Copies::StretchEachDraw);
}
BENCHMARK(BM_PlayFrameStretchedEachDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WindowSizedPlayFrame(benchmark::State& state) {
    StepDrawnFrames(state, bench::PlaySession::Player::Champion, 20.0, kWindow);
}
BENCHMARK(BM_WindowSizedPlayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WindowSizedPlayFrameReplayedBare(benchmark::State& state) { ReplayBare(state, kWindow); }
BENCHMARK(BM_WindowSizedPlayFrameReplayedBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WindowSizedPlayFrameStretchedEachDraw(benchmark::State& state) {
    StepDrawnFrames(state, bench::PlaySession::Player::Champion, 20.0, kWindow, Copies::StretchEachDraw);
}
BENCHMARK(BM_WindowSizedPlayFrameStretchedEachDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_IdleMenuFrame(benchmark::State& state) {
    StepDrawnFrames(state, bench::PlaySession::Player::Idle, 5.0);
}
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
