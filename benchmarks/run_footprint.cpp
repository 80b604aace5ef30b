// Whole runs of the game as a player starts them, measured from outside: CPU share of one
// core and peak resident memory of a window at 60 fps (the menu, which sits still, and play
// with moving pieces; needs a display, run_all.sh starts Xvfb), against a bare SDL program
// showing the menu's background through SDL's software renderer for as long; and the peak
// memory of a 300 s headless run of play, of a headless menu and of `--help`. The CPU share
// is that of the steady state: the difference between a long and a short run, so that
// start-up and exit drop out.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/GameCommand.h"

namespace {

constexpr double kShortSeconds = 4.0, kLongSeconds = 12.0;
const char* g_self = nullptr;

struct Usage {
    double cpu = 0, wall = 0;  // seconds
    double peakMiB = 0;
};

Usage RunProcess(std::vector<std::string> args) {
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1), dup2(null, 2);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        bench::ExecChild(args);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-1, -1, -1};
    return {cpu, wall, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// args(seconds) runs for that long.
using Command = std::vector<std::string> (*)(double seconds);

void Report(benchmark::State& state, Command command, bool needsDisplay) {
    if (needsDisplay && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    Usage shortRun, longRun;
    for (auto _ : state) {
        shortRun = RunProcess(command(kShortSeconds));
        longRun = RunProcess(command(kLongSeconds));
    }
    if (shortRun.cpu < 0 || longRun.cpu < 0) {
        state.SkipWithError("the run failed");
        return;
    }
    state.counters["cpu_percent"] = 100.0 * (longRun.cpu - shortRun.cpu) / (longRun.wall - shortRun.wall);
    state.counters["peak_MiB"] = longRun.peakMiB;
}

void ReportOnce(benchmark::State& state, const std::vector<std::string>& args) {
    Usage u;
    for (auto _ : state) u = RunProcess(args);
    if (u.cpu < 0) {
        state.SkipWithError("the run failed");
        return;
    }
    state.counters["peak_MiB"] = u.peakMiB;
}

std::vector<std::string> Game(std::vector<std::string> options) {
    return bench::GameCommand("/tmp/munchlane-footprint-", std::move(options));
}

void BM_WindowMenu(benchmark::State& state) {
    Report(
        state,
        [](double s) {
            return Game({"--scene", "play", "--seconds", std::to_string(s)});
        },
        true);
}
void BM_WindowPlay(benchmark::State& state) {
    Report(
        state,
        [](double s) {
            return Game({"--scene", "play", "--autoplay", "--seconds", std::to_string(s)});
        },
        true);
}
void BM_BareSdlWindow(benchmark::State& state) {
    Report(
        state,
        [](double s) {
            return std::vector<std::string>{g_self, "--bare-window", std::to_string(s)};
        },
        true);
}
void BM_Headless300s(benchmark::State& state) {
    ReportOnce(state, Game({"--headless", "--scene", "play", "--autoplay", "--seconds", "300"}));
}
// What a start costs before any scene: the libraries the executable maps, and no more.
void BM_HelpOnly(benchmark::State& state) { ReportOnce(state, Game({"--help"})); }
// The menu headless, drawn once at the end (the screenshot), as tests and tools run it.
void BM_HeadlessMenu(benchmark::State& state) {
    ReportOnce(state, Game({"--headless", "--scene", "play", "--seconds", "5", "--screenshot",
                            "/tmp/munchlane-footprint-" + std::to_string(getpid()) + ".png"}));
}
BENCHMARK(BM_HelpOnly)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessMenu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowMenu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPlay)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Headless300s)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bare program: the menu's background, shrunk into a window at 60 fps.
int BareWindow(double seconds) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 540, 960, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Surface* picture = IMG_Load(MUNCHLANE_SOURCE_DIR "/assets/sprites/game/background.png");
    if (!renderer || !picture) return 1;
    SDL_RenderSetLogicalSize(renderer, 720, 1280);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    while (SDL_GetTicks64() < end) {
        SDL_PumpEvents();
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    g_self = argv[0];
    if (argc > 2 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow(std::atof(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
