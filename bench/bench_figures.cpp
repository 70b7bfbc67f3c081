// The match figures' costs, headless through Mesa: filling the character texture cache (216 PNG
// decodes and texture uploads, which every match start pays), building the figure test screen's
// 15 figures, and one animation update of all of them (a match runs 23 to 30 each frame).
// Counters: textures loaded, figures per iteration.

#include "bench/HeadlessDirector.h"
#include "game/match/CharTextureManager.h"
#include "tests/game/match/FigureParade.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

/// The generated resources, and a folder of its own for the saved values the screen writes.
void useBenchFolders() {
    setenv("TURNKICK_RESOURCES", TURNKICK_RESOURCE_DIR, 0);
    setenv("TURNKICK_DATA_DIR", TURNKICK_BENCH_HOME "/data", 1);
}

void BM_LoadCharTextures(benchmark::State& state) {
    useBenchFolders();
    engine::ManualFrameClock clock;
    if (!benchsupport::startDirector(state, clock)) return;
    for (auto _ : state) {
        state.PauseTiming();
        CharTextureManager::destroyInstance();
        state.ResumeTiming();
        CharTextureManager::getInstance()->loadTextures();
    }
    state.counters["textures"] = CharTextureManager::kTextureCount;
    CharTextureManager::destroyInstance();
    benchsupport::endDirector();
}
BENCHMARK(BM_LoadCharTextures)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BuildFigureParade(benchmark::State& state) {
    useBenchFolders();
    engine::ManualFrameClock clock;
    if (!benchsupport::startDirector(state, clock)) return;
    CharTextureManager::getInstance()->loadTextures();
    figureparade::writeParadeKeys();
    for (auto _ : state) {
        engine::Scene* scene = engine::Scene::create();
        figureparade::Parade parade = figureparade::buildParade(scene);
        benchmark::DoNotOptimize(parade.figures.data());
        state.PauseTiming();
        parade.figures.clear();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
    state.counters["figures"] = figureparade::kSlotCount;
    CharTextureManager::destroyInstance();
    benchsupport::endDirector();
}
BENCHMARK(BM_BuildFigureParade)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AnimateFigureParade(benchmark::State& state) {
    useBenchFolders();
    engine::ManualFrameClock clock;
    if (!benchsupport::startDirector(state, clock)) return;
    CharTextureManager::getInstance()->loadTextures();
    figureparade::writeParadeKeys();
    engine::Scene* scene = engine::Scene::create();
    figureparade::Parade parade = figureparade::buildParade(scene);
    // Running shows a picture on the most updates, the costliest case.
    for (const auto& figure : parade.figures) {
        figure->setState(PlayerState::RUNNING);
    }
    for (auto _ : state) {
        figureparade::animateParade(parade, 2);
    }
    state.counters["figures"] = figureparade::kSlotCount;
    parade.figures.clear();
    CharTextureManager::destroyInstance();
    benchsupport::endDirector();
}
BENCHMARK(BM_AnimateFigureParade)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
