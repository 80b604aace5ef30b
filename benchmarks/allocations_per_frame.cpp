// Heap allocations of a steady drawn frame of play at 720x1280: ours (operator new; the
// target is none) and those inside SDL and the C libraries (malloc), counted and reported.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "support/AllocationCounter.h"
#include "support/PlaySession.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_AllocationsPerDrawnFrame(benchmark::State& state) {
    bench::PlaySession s(bench::PlaySession::Player::Champion, bench::PlaySession::Drawing::EveryFrame);
    s.engine().RunFor(60.0, kFrame);  // the first game fills the pools and the engine's queues
    const std::uint64_t news = bench::AllocationCount(), mallocs = bench::MallocCount();
    long long frames = 0;
    for (auto _ : state) {
        s.engine().Step(kFrame);
        ++frames;
    }
    const auto ours = static_cast<double>(bench::AllocationCount() - news);
    const auto all = static_cast<double>(bench::MallocCount() - mallocs);
    state.counters["new_per_frame"] = ours / static_cast<double>(frames);
    state.counters["c_malloc_per_frame"] = (all - ours) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerDrawnFrame)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
