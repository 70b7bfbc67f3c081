// Widgets against the plain nodes they stand for, one frame at a time (the director's whole
// main-loop pass: walk, render and a glFinish, headless through Mesa):
// - 500 sprites of one texture inside a scroll view (scissor commands around them) beside the
//   same sprites in a plain layer;
// - 300 nine-slice boxes resized every frame (each relays its nine slices) beside the 2,700
//   plain sprites their slices amount to, covering about the same pixels.
// Counters: the frame's draw calls and vertices.

#include "bench/OffscreenFrames.h"
#include "bench/WidgetScenes.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

constexpr int kTextureSide = 30;
constexpr int kScrolledSprites = 500;
constexpr int kBoxes = 300;

/// Runs the scene that `build` makes, one director pass per iteration, calling `beforeFrame`
/// with the frame's number first; reports the last frame's draw calls and vertices.
void measureFrames(benchmark::State& state, const std::function<engine::Scene*(engine::Texture2D*)>& build,
                   const std::function<void(int)>& beforeFrame) {
    benchsupport::FrameRun run;
    if (!run.open(state)) {
        return;
    }
    run.show(build(benchsupport::makeFlatTexture(kTextureSide)));
    int frame = 0;
    for (auto _ : state) {
        beforeFrame(frame++);
        run.frame();
    }
    run.reportDrawCounts(state);
}

const engine::Size kArea(benchsupport::kFrameWidth, benchsupport::kFrameHeight);

void BM_SpritesFrame(benchmark::State& state) {
    const auto holder = static_cast<widgetbench::SpriteHolder>(state.range(0));
    state.SetLabel(holder == widgetbench::SpriteHolder::ScrollView ? "in a scroll view" : "in a plain layer");
    measureFrames(
        state,
        [holder](engine::Texture2D* texture) {
            return widgetbench::buildSpriteScene(texture, kScrolledSprites, holder, kArea);
        },
        [](int) {});
}
BENCHMARK(BM_SpritesFrame)
    ->ArgName("scroll_view")
    ->Arg(static_cast<int>(widgetbench::SpriteHolder::PlainLayer))
    ->Arg(static_cast<int>(widgetbench::SpriteHolder::ScrollView))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_NineSliceBoxesResizedFrame(benchmark::State& state) {
    state.SetLabel("300 boxes, resized every frame");
    std::vector<engine::ui::Scale9Sprite*> boxes;
    measureFrames(
        state,
        [&boxes](engine::Texture2D* texture) {
            return widgetbench::buildNineSliceScene(texture, kBoxes, kArea, &boxes);
        },
        [&boxes](int frame) { widgetbench::resizeBoxes(boxes, frame); });
}
BENCHMARK(BM_NineSliceBoxesResizedFrame)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_PlainSpritesForTheBoxesFrame(benchmark::State& state) {
    state.SetLabel("2,700 plain sprites");
    measureFrames(
        state, [](engine::Texture2D* texture) { return widgetbench::buildSliceSpriteScene(texture, kBoxes, kArea); },
        [](int) {});
}
BENCHMARK(BM_PlainSpritesForTheBoxesFrame)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
