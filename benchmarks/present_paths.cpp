// Bare SDL showing a 720x1280 frame in a window (shrunk to fit the display) through each way
// of presenting it: a streaming texture drawn by the accelerated (GL) renderer, and SDL's
// software renderer into the window's own surface. Needs a display (run_all.sh starts Xvfb).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void Present(benchmark::State& state, bool software) {
    if (!SDL_getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("present", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        SDL_DestroyWindow(window);
        return;
    }
    SDL_RenderSetLogicalSize(renderer, 720, 1280);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(frame, nullptr, 0xFF80C0E0u);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 720, 1280);
    for (auto _ : state) {
        SDL_PumpEvents();
        SDL_UpdateTexture(texture, nullptr, frame->pixels, frame->pitch);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(frame);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_PresentThroughGl(benchmark::State& state) { Present(state, false); }
void BM_PresentThroughWindowSurface(benchmark::State& state) { Present(state, true); }
BENCHMARK(BM_PresentThroughGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PresentThroughWindowSurface)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
