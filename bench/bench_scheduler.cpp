// One scheduler pass over 1,000 per-frame updates and 1,000 timers, all due every frame.

#include "engine/foundation/Scheduler.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kTargets = 1000;
constexpr float kFrameSeconds = 1.0f / 60.0f;

class BenchTarget : public engine::Ref {
public:
    void update(float deltaSeconds) { seconds_ += deltaSeconds; }
    void tick(float elapsedSeconds) { seconds_ += elapsedSeconds; }
    float seconds() const { return seconds_; }

private:
    float seconds_ = 0.0f;
};

void BM_SchedulerUpdate(benchmark::State& state)
{
    engine::Scheduler scheduler;
    std::vector<BenchTarget*> targets;
    for (int i = 0; i < kTargets; ++i) {
        auto* target = new BenchTarget();
        targets.push_back(target);
        // Spread over the three lists; the zero list, where most updates live, gets a third.
        scheduler.scheduleUpdate(target, i % 3 - 1, false);
        scheduler.schedule(engine::selectorOf(&BenchTarget::tick), target, 0.0f, false);
    }
    // Arm the timers, so every measured pass runs all of them.
    scheduler.update(kFrameSeconds);

    for (auto _ : state) {
        scheduler.update(kFrameSeconds);
    }
    benchmark::DoNotOptimize(targets.front()->seconds());
    for (BenchTarget* target : targets) {
        scheduler.unscheduleAllForTarget(target);
        target->release();
    }
}
BENCHMARK(BM_SchedulerUpdate);

} // namespace
