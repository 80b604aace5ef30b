// From a fresh process to the first frame of the play scene drawn (headless, 720x1280),
// against a bare start that does what any such program must: SDL, SDL_ttf and fontconfig up,
// a font found and opened, one text and one picture drawn. Each start runs in a forked child,
// so that nothing is cached from the last.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "support/PlaySession.h"

namespace {

// Wall time of one child running start() and exiting.
double TimeChild(const std::function<bool()>& start) {
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) _exit(start() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

bool GameStart() {
    bench::PlaySession s(bench::PlaySession::Player::Champion, bench::PlaySession::Drawing::OnDemand);
    s.engine().Step(0.0f);
    return s.render().frame() != nullptr;
}

bool BareStart() {
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || !FcInit()) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:bold"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return false;
    TTF_Font* font = TTF_OpenFont(reinterpret_cast<const char*>(file), 40);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    SDL_Surface* picture = IMG_Load(MUNCHLANE_SOURCE_DIR "/assets/sprites/game/background.png");
    SDL_Surface* text =
        font ? TTF_RenderUTF8_Blended(font, "Munch Lane", SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!renderer || !picture || !text) return false;
    SDL_Texture* a = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_Texture* b = SDL_CreateTextureFromSurface(renderer, text);
    SDL_RenderCopy(renderer, a, nullptr, nullptr);
    SDL_RenderCopy(renderer, b, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    return true;
}

void Starts(benchmark::State& state, bool (*start)()) {
    for (auto _ : state) {
        const double seconds = TimeChild(start);
        if (seconds < 0) {
            state.SkipWithError("the start failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartToFirstFrame(benchmark::State& state) { Starts(state, GameStart); }
void BM_BareSdlTtfFontconfigStart(benchmark::State& state) { Starts(state, BareStart); }
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareSdlTtfFontconfigStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
