// Headless autoplay of the real game scene: how fast an hour of play simulates, and how many
// heap allocations a steady-state frame of play makes (ours: the target is none; SDL's and the
// C libraries': counted).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Time.h"
#include "game/DataModel.h"
#include "game/GameMgr.h"
#include "support/AllocationCounter.h"
#include "support/PlaySession.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using bench::PlaySession;

// Its allocations per frame include loading, the lost games' panels and ad view, and saving
// each new best.
void BM_OneHourOfAutoplay(benchmark::State& state) {
    int best = 0;
    std::uint64_t news = 0;
    for (auto _ : state) {
        PlaySession s(PlaySession::Player::Fresh, PlaySession::Drawing::OnDemand);
        const std::uint64_t before = bench::AllocationCount();
        s.engine().RunFor(3600.0, kFrame);
        news = bench::AllocationCount() - before;
        best = DataModel::Instance().maxScore();
    }
    state.counters["best_score"] = best;
    state.counters["allocs_per_frame"] = static_cast<double>(news) / (3600.0 / kFrame);
}
BENCHMARK(BM_OneHourOfAutoplay)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SteadyStateFrameOfPlay(benchmark::State& state) {
    PlaySession s(PlaySession::Player::Champion, PlaySession::Drawing::OnDemand);
    // Warm up: the first game fills the pools and the engine's queues.
    s.engine().RunFor(60.0, kFrame);
    GameMgr* gm = s.gm();
    long long frames = 0, playing = 0;
    const std::uint64_t before = bench::AllocationCount(), mallocsBefore = bench::MallocCount();
    for (auto _ : state) {
        s.engine().Step(kFrame);
        ++frames;
        if (gm && gm->run) ++playing;
    }
    const auto allocations = static_cast<long long>(bench::AllocationCount() - before);
    const auto mallocs = static_cast<long long>(bench::MallocCount() - mallocsBefore);
    const double ticks = frames * kFrame / engine::Time::fixedDeltaTime();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / ticks;
    // malloc by SDL and the C libraries (operator new's own calls taken out)
    state.counters["c_malloc_per_frame"] =
        static_cast<double>(mallocs - allocations) / static_cast<double>(frames);
    state.counters["playing_share"] = static_cast<double>(playing) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyStateFrameOfPlay)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
