// Headless autoplay of the real game scene: how fast an hour of play simulates, and how many
// heap allocations a steady-state frame of play makes (the target is none).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "support/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Presentation.h"
#include "game/DataModel.h"
#include "game/GameMgr.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The "play" scene with the autoplay bot, preferences in a scratch folder (in memory where the
// system has one, so saving a new best costs no disk flush). A fresh player sees the guides
// and saves every new best; a champion's best is out of reach, so its games save nothing.
class Session {
public:
    enum class Player { Fresh, Champion };

    explicit Session(Player player) {
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        dir_ = base / ("munchlane-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::ApplicationSettings settings;
        settings.dataDir = dir_.string();
        settings.openUrlsForReal = false;
        engine::Application::Configure(settings);
        engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
        engine::PlayerPrefs::Open((dir_ / "prefs.txt").string());
        if (player == Player::Champion) {
            engine::PlayerPrefs::SetInt("maxScore", 1000000);
            engine::PlayerPrefs::SetInt("firstLeft", 0);
            engine::PlayerPrefs::SetInt("firstRight", 0);
        }
        engine::Debug::SetEcho(false);
        DataModel::ResetInstance();
        engine_ = std::make_unique<engine::Engine>();
        engine_->AddModule(engine::Engine::autoplayFactory()());
        // Buttons take the bot's clicks; frames are drawn only on demand, so none is.
        engine::ui::Presentation::Install(*engine_, true);
        engine_->scenes().LoadSceneList();
        engine_->scenes().LoadSceneNow("play");
    }
    ~Session() {
        engine_.reset();
        DataModel::ResetInstance();
        std::filesystem::remove_all(dir_);
    }
    engine::Engine& engine() { return *engine_; }
    GameMgr* gm() { return engine_->world().FindObjectOfType<GameMgr>(true); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_OneHourOfAutoplay(benchmark::State& state) {
    int best = 0;
    for (auto _ : state) {
        Session s(Session::Player::Fresh);
        s.engine().RunFor(3600.0, kFrame);
        best = DataModel::Instance().maxScore();
    }
    state.counters["best_score"] = best;
}
BENCHMARK(BM_OneHourOfAutoplay)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SteadyStateFrameOfPlay(benchmark::State& state) {
    Session s(Session::Player::Champion);
    // Warm up: the first game fills the pools and the engine's queues.
    s.engine().RunFor(60.0, kFrame);
    GameMgr* gm = s.gm();
    long long frames = 0, playing = 0;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        s.engine().Step(kFrame);
        ++frames;
        if (gm && gm->run) ++playing;
    }
    const auto allocations = static_cast<long long>(bench::AllocationCount() - before);
    const double ticks = frames * kFrame / engine::Time::fixedDeltaTime();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / ticks;
    state.counters["playing_share"] = static_cast<double>(playing) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyStateFrameOfPlay)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
