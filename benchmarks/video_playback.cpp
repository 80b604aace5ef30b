// Playing the 720p sample: the processor time decoding it at its own pace takes, as a share
// of one core (the goal is 15 % at most), and the heap allocations a frame of a playing video
// makes on the frame thread once it runs (the goal is none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kSample = "videos/bars_720p.mp4";

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

engine::VideoPlayer* StartPlayer(bool loop) {
    engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
    auto* player = engine::GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
    player->url = kSample;
    player->isLooping = loop;
    player->Play();
    return player;
}

// One pass through the sample, every frame decoded, converted and uploaded into the render
// texture (the frame thread waits for each, so none is skipped): all threads' processor time
// over the video's own length.
void BM_Decode720pShareOfOneCore(benchmark::State& state) {
    double cpu = 0.0, video = 0.0;
    for (auto _ : state) {
        engine::Engine e;
        engine::VideoPlayer* player = StartPlayer(false);
        e.Step(kFrame);  // prepared
        const double start = ProcessSeconds();
        while (player->isPlaying()) e.Step(kFrame);
        cpu += ProcessSeconds() - start;
        video += player->length();
    }
    state.counters["core_share"] = video > 0.0 ? cpu / video : 0.0;
}
BENCHMARK(BM_Decode720pShareOfOneCore)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same on the wall clock, as a window plays it: 60 frames a second, the frame thread never
// waiting for the decoder; processor time over wall time.
void BM_Decode720pRealTimeShareOfOneCore(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double cpu = 0.0, wall = 0.0;
    engine::VideoPlayer::SetDeterministic(false);
    for (auto _ : state) {
        engine::Engine e;
        engine::VideoPlayer* player = StartPlayer(false);
        const double start = ProcessSeconds();
        const auto began = Clock::now();
        auto last = began;
        while (player->isPlaying() || !player->isPrepared()) {
            const auto now = Clock::now();
            e.Step(std::chrono::duration<float>(now - last).count());
            last = now;
            std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
        }
        cpu += ProcessSeconds() - start;
        wall += std::chrono::duration<double>(Clock::now() - began).count();
    }
    engine::VideoPlayer::SetDeterministic(true);
    state.counters["core_share"] = wall > 0.0 ? cpu / wall : 0.0;
}
BENCHMARK(BM_Decode720pRealTimeShareOfOneCore)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Frames of a looping 720p video drawn on a raw image, after its first second.
void BM_PlayingVideoFrame(benchmark::State& state) {
    engine::Engine e;
    e.SetScreenSize({720, 1280});
    engine::ui::Presentation::Install(e);
    auto* cam = engine::GameObject::Create("Camera");
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<engine::Camera>();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->transform().hasRect = true;
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::CanvasScaler>();
    auto* screen = engine::GameObject::Create("Screen", canvas);
    screen->transform().hasRect = true;
    screen->transform().rect.sizeDelta = {640, 360};
    auto* raw = screen->AddComponent<engine::ui::RawImage>();
    engine::VideoPlayer* player = StartPlayer(true);
    player->targetRawImage = raw;
    for (int i = 0; i < 60; ++i) e.Step(kFrame);

    const std::uint64_t before = bench::ThisThreadAllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        e.Step(kFrame);
        ++frames;
    }
    state.counters["frame_thread_allocations_per_frame"] =
        static_cast<double>(bench::ThisThreadAllocationCount() - before) /
        static_cast<double>(frames ? frames : 1);
    state.counters["still_playing"] = player->isPlaying() ? 1 : 0;
}
BENCHMARK(BM_PlayingVideoFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
