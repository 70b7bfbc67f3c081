// Layouts, one frame or one arrangement at a time:
// - 500 sprites of one texture inside a layout clipping by scissor, by stencil, or not at all
//   (the director's whole main-loop pass: walk, render and a glFinish, headless through Mesa);
// - arranging a row of 1,000 widgets, and a relative layout of 200 widgets whose siblings chain
//   in reverse order (200 passes over 200 widgets).
// Counters: the frame's draw calls and vertices; the widgets arranged.

#include "bench/LayoutScenes.h"
#include "bench/OffscreenFrames.h"

#include "engine/foundation/AutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int kTextureSide = 30;
constexpr int kClippedSprites = 500;
constexpr int kRowWidgets = 1000;
constexpr int kChainWidgets = 200;

void BM_SpritesInALayoutFrame(benchmark::State& state) {
    const auto clipping = static_cast<layoutbench::Clipping>(state.range(0));
    static const char* const kLabels[] = {"unclipped", "scissor", "stencil"};
    state.SetLabel(kLabels[state.range(0)]);
    benchsupport::FrameRun run;
    if (!run.open(state)) {
        return;
    }
    const engine::Size area(benchsupport::kFrameWidth, benchsupport::kFrameHeight);
    run.show(layoutbench::buildClippedSpriteScene(benchsupport::makeFlatTexture(kTextureSide), kClippedSprites,
                                                   clipping, area));
    for (auto _ : state) {
        run.frame();
    }
    run.reportDrawCounts(state);
}
BENCHMARK(BM_SpritesInALayoutFrame)
    ->ArgName("clipping")
    ->Arg(static_cast<int>(layoutbench::Clipping::None))
    ->Arg(static_cast<int>(layoutbench::Clipping::Scissor))
    ->Arg(static_cast<int>(layoutbench::Clipping::Stencil))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

/// Times `forceDoLayout` of the layout that `build` makes, one arrangement per iteration.
void measureArrangement(benchmark::State& state, const std::function<engine::ui::Layout*()>& build, int widgets) {
    engine::ui::Layout* layout = build();
    layout->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    for (auto _ : state) {
        layout->forceDoLayout();
    }
    // The managers made for each arrangement go with the pool.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    layout->release();
    state.counters["widgets"] = widgets;
    state.SetItemsProcessed(state.iterations() * widgets);
}

void BM_ArrangeRow(benchmark::State& state) {
    measureArrangement(state, [] { return layoutbench::buildRow(kRowWidgets); }, kRowWidgets);
}
BENCHMARK(BM_ArrangeRow)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_ArrangeReverseRelativeChain(benchmark::State& state) {
    measureArrangement(state, [] { return layoutbench::buildReverseChain(kChainWidgets); }, kChainWidgets);
}
BENCHMARK(BM_ArrangeReverseRelativeChain)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
