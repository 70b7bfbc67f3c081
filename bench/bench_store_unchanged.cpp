// A screen that writes its values again although none changed: one frame in which the game sets
// 40 of the save's 247 values to what the store already holds, followed by the frame's end. Goal:
// no write to the disk, so the frame costs microseconds, not the milliseconds of a flushed write.
// The files go to a fresh folder under the system's temporary folder, synced to its disk as the
// player's data folder is.

#include "bench/ScratchFolder.h"
#include "engine/foundation/UserDefault.h"
#include "engine/platform/DefaultsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kSaveKeys = 247;
constexpr int kSetsInAFrame = 40;
constexpr int kRepetitions = 9;

std::string keyName(int index) { return "career.player" + std::to_string(index) + ".value"; }

// A screen's mix of the save's kinds, the same every time for the same key.
void setValue(engine::UserDefault* defaults, int index) {
    const std::string key = keyName(index);
    switch (index % 4) {
    case 0:
        defaults->setIntegerForKey(key.c_str(), index * 31);
        break;
    case 1:
        defaults->setFloatForKey(key.c_str(), index / 255.0f);
        break;
    case 2:
        defaults->setStringForKey(key.c_str(), "Team " + std::to_string(index) + " FC");
        break;
    default:
        defaults->setBoolForKey(key.c_str(), index % 8 == 3);
        break;
    }
}

void BM_StoreFrameOfUnchangedSets(benchmark::State& state) {
    const benchsupport::ScratchFolder folder;
    setenv("TURNKICK_DATA_DIR", folder.path().c_str(), 1);
    setenv("TURNKICK_CACHE_DIR", folder.path().c_str(), 1);
    engine::DefaultsStore::setStandard(nullptr);
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    for (int i = 0; i < kSaveKeys; ++i) setValue(defaults, i);
    engine::DefaultsStore::synchronizeStandard();

    for (auto _ : state) {
        for (int i = 0; i < kSetsInAFrame; ++i) setValue(defaults, i);
        // What the director does when the frame ends.
        engine::DefaultsStore::synchronizeStandard();
    }
    engine::UserDefault::destroyInstance();
    engine::DefaultsStore::setStandard(nullptr);
}
BENCHMARK(BM_StoreFrameOfUnchangedSets)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

} // namespace
