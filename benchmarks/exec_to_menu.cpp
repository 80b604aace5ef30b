// From exec of the windowed game to its first frame on screen (the window logs "Window: first
// frame on screen" right after presenting it): the play scene's main menu started directly
// (--scene play), and the first frame of a plain start (the logo). Against a bare SDL program
// that opens a window and shows one PNG. Needs a display (run_all.sh starts Xvfb). The game
// finds the audio device as a player's copy would (SDL_AUDIODRIVER is cleared for it); one
// more figure gives it a sound server that takes the connection and never answers.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/GameCommand.h"

namespace {

constexpr const char* kMark = "first frame on screen";
constexpr int kGiveUpMs = 10000;
const char* g_self = nullptr;

// Extra environment of the child, NAME=value.
using Environment = std::vector<std::string>;

// Seconds from fork+exec until the child writes the mark on stderr; -1 when it never does.
double TimeToMark(std::vector<std::string> args, const Environment& environment) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(out[1], 2);
        close(out[0]);
        unsetenv("SDL_AUDIODRIVER");
        for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
        bench::ExecChild(args);
    }
    close(out[1]);
    std::string seen;
    double seconds = -1;
    char buffer[4096];
    pollfd wait{out[0], POLLIN, 0};
    while (seconds < 0 && poll(&wait, 1, kGiveUpMs) > 0) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        seen.append(buffer, static_cast<size_t>(got));
        if (seen.find(kMark) != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(out[0]);
    return seconds;
}

void Starts(benchmark::State& state, std::vector<std::string> (*args)(),
            const Environment& environment = {}) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        const double seconds = TimeToMark(args(), environment);
        if (seconds < 0) {
            state.SkipWithError("no frame reached the screen");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

std::vector<std::string> Game(std::vector<std::string> options) {
    return bench::GameCommand("/tmp/munchlane-exec-", std::move(options));
}

void BM_ExecToMenuOnScreen(benchmark::State& state) {
    Starts(state, [] { return Game({"--scene", "play"}); });
}
void BM_ExecToFirstFrameOfAPlainStart(benchmark::State& state) {
    Starts(state, [] { return Game({}); });
}
// A unix socket that is listened on and never read: the sound server's client waits for an
// answer for many seconds.
void BM_ExecToMenuWithASoundServerThatNeverAnswers(benchmark::State& state) {
    const std::string path = "/tmp/munchlane-exec-pulse-" + std::to_string(getpid());
    unlink(path.c_str());
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (server < 0 || bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(server, 64) != 0) {
        state.SkipWithError("no socket for the silent sound server");
        return;
    }
    Starts(state,
           [] {
               return Game({"--scene", "play"});
           },
           {"SDL_AUDIODRIVER=pulseaudio", "PULSE_SERVER=unix:" + path});
    close(server);
    unlink(path.c_str());
}
void BM_ExecToBareSdlWindowOnScreen(benchmark::State& state) {
    Starts(state, [] { return std::vector<std::string>{g_self, "--bare-window"}; });
}
BENCHMARK(BM_ExecToMenuOnScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ExecToFirstFrameOfAPlainStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ExecToMenuWithASoundServerThatNeverAnswers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ExecToBareSdlWindowOnScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The bare program: the menu's background in a window through SDL's software renderer.
int BareWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720, 1280, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Surface* picture = IMG_Load(MUNCHLANE_SOURCE_DIR "/assets/sprites/game/background.png");
    if (!renderer || !picture) return 1;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "%s\n", kMark);
    for (;;) {
        SDL_PumpEvents();
        SDL_Delay(16);
    }
}

}  // namespace

int main(int argc, char** argv) {
    g_self = argv[0];
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
