// One pass of the director's main loop with 1,000 per-frame updates and 1,000 timers scheduled,
// on a hand-stepped clock with a view that draws nowhere.

#include "bench/NullGLView.h"
#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/FrameClock.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/Timer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kUpdateCount = 1000;
constexpr int kTimerCount = 1000;
constexpr std::int64_t kFrameMicroseconds = 16667;

/// A target with a per-frame update and a timer that both do a little work.
class Worker : public engine::Ref {
public:
    void update(float deltaSeconds) { total += deltaSeconds; }
    void tick(float elapsedSeconds) { total += elapsedSeconds; }
    float total = 0.0f;
};

void BM_MainLoopPass(benchmark::State& state) {
    engine::ManualFrameClock clock;
    engine::Director* director = engine::Director::getInstance();
    director->setFrameClock(&clock);
    auto* view = new benchsupport::NullGLView();
    director->setOpenGLView(view);
    view->release();
    director->runWithScene(engine::Scene::create());

    engine::Scheduler* scheduler = director->getScheduler();
    std::vector<std::unique_ptr<Worker>> updated(kUpdateCount);
    for (auto& worker : updated) {
        worker = std::make_unique<Worker>();
        scheduler->scheduleUpdate(worker.get(), 0, false);
    }
    std::vector<std::unique_ptr<Worker>> timed(kTimerCount);
    for (auto& worker : timed) {
        worker = std::make_unique<Worker>();
        scheduler->schedule(engine::selectorOf(&Worker::tick), worker.get(), 0.0f, false);
    }
    // The first pass switches the scene in and arms the timers.
    clock.advanceMicroseconds(kFrameMicroseconds);
    director->mainLoop();

    for (auto _ : state) {
        clock.advanceMicroseconds(kFrameMicroseconds);
        director->mainLoop();
    }
    benchmark::DoNotOptimize(updated.front()->total + timed.front()->total);

    for (auto& worker : updated) {
        scheduler->unscheduleAllForTarget(worker.get());
    }
    for (auto& worker : timed) {
        scheduler->unscheduleAllForTarget(worker.get());
    }
    director->end();
    director->mainLoop();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}
BENCHMARK(BM_MainLoopPass)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
