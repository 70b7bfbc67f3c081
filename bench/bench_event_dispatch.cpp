// One tap (a touch's began and ended) dispatched through 1,000 one-by-one touch listeners on
// sibling nodes of the running scene, each of which claims the touch without swallowing it.

#include "bench/NullGLView.h"
#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventTouch.h"
#include "engine/foundation/FrameClock.h"
#include "engine/foundation/Touch.h"
#include "engine/scene/Scene.h"
#include "tests/engine/foundation/EventTestScene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kListenerCount = 1000;
constexpr std::int64_t kFrameMicroseconds = 16667;

void BM_TapThroughThousandListeners(benchmark::State& state) {
    engine::ManualFrameClock clock;
    engine::Director* director = engine::Director::getInstance();
    director->setFrameClock(&clock);
    auto* view = new benchsupport::NullGLView();
    director->setOpenGLView(view);
    view->release();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);

    std::vector<int> calls;
    calls.reserve(2 * kListenerCount);
    eventtest::addTouchListenerColumn(scene, kListenerCount, &calls);
    // The first pass switches the scene in and puts the children in drawing order.
    clock.advanceMicroseconds(kFrameMicroseconds);
    director->mainLoop();

    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    engine::Touch finger;
    finger.setTouchInfo(0, 640, 480);
    engine::EventTouch began;
    began.addTouch(&finger);
    engine::EventTouch ended;
    ended.setEventCode(engine::EventTouch::EventCode::ENDED);
    ended.addTouch(&finger);

    for (auto _ : state) {
        calls.clear();
        dispatcher->dispatchEvent(&began);
        dispatcher->dispatchEvent(&ended);
    }
    if (calls.size() != 2 * kListenerCount) {
        state.SkipWithError("not every listener saw the tap");
    }

    director->end();
    director->mainLoop();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}
BENCHMARK(BM_TapThroughThousandListeners)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
