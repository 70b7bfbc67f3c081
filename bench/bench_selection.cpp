// The team selection's costs, headless through Mesa: building the screen (64 cards with 192
// figures, every visit pays it) and one frame of it, where the scroll view clips the cards but
// the node tree still visits all of them. Counters: draw calls and vertices of the frame.

#include "bench/OffscreenFrames.h"
#include "engine/foundation/UserDefault.h"
#include "game/screens/SelectScene.h"
#include "game/shell/SaveKeys.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

/// The generated resources, a folder of its own for the saved values, and the campaign mode
/// (the costliest: bar and refresh on top of the cards).
void prepareSelection() {
    setenv("TURNKICK_RESOURCES", TURNKICK_RESOURCE_DIR, 0);
    setenv("TURNKICK_DATA_DIR", TURNKICK_BENCH_HOME "/data", 1);
    engine::UserDefault::getInstance()->setIntegerForKey(SaveKeys::kSelectType.name(), 0);
}

void BM_BuildSelectScreen(benchmark::State& state) {
    prepareSelection();
    benchsupport::FrameRun run;
    if (!run.open(state)) return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SelectScene::createScene());
        state.PauseTiming();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSelectScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SelectScreenFrame(benchmark::State& state) {
    prepareSelection();
    benchsupport::FrameRun run;
    if (!run.open(state)) return;
    run.show(SelectScene::createScene());
    for (auto _ : state) {
        run.frame();
    }
    run.reportDrawCounts(state);
}
BENCHMARK(BM_SelectScreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
