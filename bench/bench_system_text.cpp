// Drawing a label's system-font text: a 40-character Latin line and a 20-character CJK line,
// each stroked and plain, through the whole path a label takes (font lookup, layout, stroke and
// fill passes). Fonts are opened and cached by the first run, so the figures are the steady
// cost of one label update.

#include "engine/platform/Device.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kLatinLine = "The referee blows the whistle: kick off!";  // 40 characters
constexpr const char* kCjkLine = "棄権すれば敗北になります。本当に棄権しま";  // 20 characters

void drawText(benchmark::State& state, const char* text, const char* font, bool stroked) {
    engine::FontDefinition definition;
    definition.fontName = font;
    definition.fontSize = 28;
    definition.strokeEnabled = stroked;
    definition.strokeSize = 2.0f;
    int width = 0;
    int height = 0;
    bool premultiplied = false;
    for (auto _ : state) {
        engine::Data bitmap =
            engine::Device::getTextureDataForText(text, definition, 0x11, width, height, premultiplied);
        benchmark::DoNotOptimize(bitmap.getBytes());
    }
    state.counters["pixels"] = static_cast<double>(width) * height;
}

void BM_LatinLine(benchmark::State& state) {
    drawText(state, kLatinLine, "DejaVu Sans", state.range(0) != 0);
}
BENCHMARK(BM_LatinLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CjkLine(benchmark::State& state) {
    drawText(state, kCjkLine, "Noto Sans CJK JP", state.range(0) != 0);
}
BENCHMARK(BM_CjkLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Hangul drawn with a Latin-only font named: every character goes through the fallback.
void BM_FallbackLine(benchmark::State& state) {
    drawText(state, "기권시 패배 처리 됩니다 정말 기권하시겠", "DejaVu Sans", false);
}
BENCHMARK(BM_FallbackLine)->Unit(benchmark::kMicrosecond);

} // namespace
