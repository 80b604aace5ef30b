// Laying out text: each piece between break opportunities is measured once, so the cost of a
// line grows with its length, not with its square. Reported as a fit over one unwrapped line
// of 64 to 4,096 words, and for the wrapped note the game shows (the share note, 580 px).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/ArabicShaper.h"
#include "engine/text/TextRenderer.h"

namespace {

std::string Words(int count) {
    static const char* const kWords[] = {"swipe", "to", "throw", "each", "piece", "of", "food", "left"};
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(i ? " " : "") + kWords[i % 8];
    return text;
}

void BM_LayOutOneLongLine(benchmark::State& state) {
    const std::string text = Words(static_cast<int>(state.range(0)));
    engine::TextStyle style;
    style.pixelSize = 28;
    style.wrapWidth = 1 << 30;  // every break opportunity is considered, none is taken
    for (auto _ : state) benchmark::DoNotOptimize(engine::TextRenderer::Lines(text, style));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayOutOneLongLine)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

void BM_RenderShareNote(benchmark::State& state) {
    const std::string texts[] = {"Picture saved: munchlane-20261226-105513.png",
                                 "图片已保存：munchlane-20261226-105513.png",
                                 engine::ArabicShaper::Shape("حُفظت الصورة: munchlane-20261226-105513.png")};
    const std::string& text = texts[state.range(0)];
    engine::TextStyle style;
    style.pixelSize = 28;
    style.wrapWidth = 580;
    for (auto _ : state) benchmark::DoNotOptimize(engine::TextRenderer::Render(text, style));
}
BENCHMARK(BM_RenderShareNote)->DenseRange(0, 2)->ArgNames({"en_zh_ar"});

}  // namespace

BENCHMARK_MAIN();
