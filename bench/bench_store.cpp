// The saved-values store: one frame in which the game sets 247 values (a cloud restore sets every
// key of the save at once) followed by the one write at the frame's end, on a store that holds
// 247 or 10,000 keys; and opening a store of 10,000 keys. Goals: the frame under 5 ms, opening
// under 50 ms. The files go to a fresh folder under the system's temporary folder, synced to its
// disk as the player's data folder is.

#include "bench/ScratchFolder.h"
#include "engine/foundation/UserDefault.h"
#include "engine/platform/DefaultsStore.h"
#include "engine/platform/FileDefaultsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kSetsInAFrame = 247;
constexpr int kLargeStoreKeys = 10000;
constexpr int kRepetitions = 9;

using benchsupport::ScratchFolder;

std::string keyName(int index) { return "career.player" + std::to_string(index) + ".value"; }

// A save's mix: whole numbers most, then texts, reals and flags.
engine::Value valueFor(int index, int round) {
    switch (index % 4) {
    case 0:
    case 1:
        return engine::Value(index * 31 + round);
    case 2:
        return engine::Value("Team " + std::to_string(index + round) + " FC");
    default:
        return engine::Value(index / 7.0 + round);
    }
}

void fillStore(const std::string& path, int keys) {
    engine::FileDefaultsStore store(path);
    for (int i = 0; i < keys; ++i) store.setObjectForKey(keyName(i), valueFor(i, 0));
}

void BM_StoreFrameOfSets(benchmark::State& state) {
    const ScratchFolder folder;
    setenv("TURNKICK_DATA_DIR", folder.path().c_str(), 1);
    setenv("TURNKICK_CACHE_DIR", folder.path().c_str(), 1);
    fillStore(folder.path() + "/UserDefaults.plist", static_cast<int>(state.range(0)));
    engine::DefaultsStore::setStandard(nullptr);
    engine::UserDefault* defaults = engine::UserDefault::getInstance();

    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kSetsInAFrame; ++i) {
            const std::string key = keyName(i);
            const engine::Value value = valueFor(i, round);
            switch (value.getType()) {
            case engine::Value::Type::INTEGER:
                defaults->setIntegerForKey(key.c_str(), value.asInt());
                break;
            case engine::Value::Type::STRING:
                defaults->setStringForKey(key.c_str(), value.asString());
                break;
            default:
                defaults->setDoubleForKey(key.c_str(), value.asDouble());
                break;
            }
        }
        // What the director does when the frame ends.
        engine::DefaultsStore::synchronizeStandard();
    }
    engine::UserDefault::destroyInstance();
    engine::DefaultsStore::setStandard(nullptr);
}
BENCHMARK(BM_StoreFrameOfSets)
    ->Arg(kSetsInAFrame)
    ->Arg(kLargeStoreKeys)
    ->ArgName("storeKeys")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_StoreOpen(benchmark::State& state) {
    const ScratchFolder folder;
    const std::string path = folder.path() + "/UserDefaults.plist";
    fillStore(path, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::FileDefaultsStore store(path);
        benchmark::DoNotOptimize(store.objectForKey(keyName(0)));
    }
}
BENCHMARK(BM_StoreOpen)
    ->Arg(kLargeStoreKeys)
    ->ArgName("storeKeys")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

} // namespace
