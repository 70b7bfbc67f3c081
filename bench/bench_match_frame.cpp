// One frame of a match in play, headless through Mesa on a 1280 x 960 surface: the busiest
// scene (a thunderstorm, all 22 team players running, the ball in flight, six wastebaskets and
// two of every other intruder), each frame stepped by exactly 1/60 s and finished by GL before
// its time is taken. The world update, team movement and the ball step run in the scheduler
// ("update"), the node visit and the renderer in the rest of the frame ("draw").
// Counters: the median frame and its share of the 16.7 ms budget (the goal is under a quarter,
// 4.2 ms), the 99th percentile, and the medians of the update and the draw.

#include "bench/HeadlessDirector.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerCustom.h"
#include "engine/rendering/GLCalls.h"
#include "engine/scene/Scene.h"
#include "game/match/CharTextureManager.h"
#include "tests/game/match/BusyMatch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFrames = 300;
constexpr double kBudgetMs = 1000.0 / 60.0;

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_MatchFrameInPlay(benchmark::State& state) {
    setenv("TURNKICK_RESOURCES", TURNKICK_RESOURCE_DIR, 0);
    setenv("TURNKICK_DATA_DIR", TURNKICK_BENCH_HOME "/data", 1);
    engine::ManualFrameClock clock;
    if (!benchsupport::startDirector(state, clock)) return;
    engine::Director* director = engine::Director::getInstance();
    director->setFixedDeltaTime(1.0f / 60.0f);
    director->getOpenGLView()->setDesignResolutionSize(1280, 960, engine::ResolutionPolicy::FIXED_WIDTH);

    busymatch::writeKeys();
    engine::getRandomEngine().seed(busymatch::kSeed);
    engine::Scene* scene = GameScene::createScene();
    if (scene == nullptr) {
        state.SkipWithError("no match screen");
        return;
    }
    GameScene* match = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<GameScene*>(child)) {
            match = screen;
        }
    }
    director->runWithScene(scene);
    for (int frame = 0; frame < 3; ++frame) {
        director->mainLoop();
    }
    busymatch::fill(match);

    Clock::time_point updated;
    engine::EventListenerCustom* listener = director->getEventDispatcher()->addCustomEventListener(
        engine::Director::EVENT_AFTER_UPDATE, [&updated](engine::EventCustom*) { updated = Clock::now(); });

    std::vector<double> frames, updates, draws;
    for (auto _ : state) {
        frames.clear();
        updates.clear();
        draws.clear();
        for (int frame = 0; frame < kFrames; ++frame) {
            const Clock::time_point start = Clock::now();
            director->mainLoop();
            engine::gl::glFinish();
            const Clock::time_point end = Clock::now();
            frames.push_back(millisecondsBetween(start, end));
            updates.push_back(millisecondsBetween(start, updated));
            draws.push_back(millisecondsBetween(updated, end));
        }
    }
    director->getEventDispatcher()->removeEventListener(listener);

    const double medianMs = median(frames);
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = medianMs;
    state.counters["budget_share"] = medianMs / kBudgetMs;
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["update_ms"] = median(updates);
    state.counters["draw_ms"] = median(draws);
    state.counters["frames"] = static_cast<double>(frames.size());
    benchsupport::endDirector();
    CharTextureManager::destroyInstance();
}
BENCHMARK(BM_MatchFrameInPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
