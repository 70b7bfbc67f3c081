// The cloud backup with the real file-backed stores in a fresh temporary folder: a save of the
// 247 keys (read from the saved values, set in the cloud store, synchronised to its file) and a
// load of them (read from the cloud store, set in the saved values, then the one write of the
// saved-values file that ends the frame). Goal: each under 50 ms on the main thread.

#include "bench/QuietStandardOutput.h"
#include "bench/ScratchFolder.h"
#include "engine/foundation/UserDefault.h"
#include "engine/platform/DefaultsStore.h"
#include "game/shell/CloudDataManager.h"
#include "game/shell/CloudKeyTable.h"
#include "game/shell/PlatformServices.h"
#include "host/window/RunLoop.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kRepetitions = 9;

/// The saved values and the cloud store opened on a fresh folder, holding a career: every
/// backed-up key with a value of its type that `round` changes.
class CareerFolder {
public:
    CareerFolder() {
        setenv("TURNKICK_DATA_DIR", folder_.path().c_str(), 1);
        setenv("TURNKICK_CACHE_DIR", folder_.path().c_str(), 1);
        closeStores();
    }
    ~CareerFolder() { closeStores(); }

    static void writeCareer(int round) {
        engine::UserDefault* defaults = engine::UserDefault::getInstance();
        int index = 0;
        for (const CloudKeyName& key : CloudKeyTable::backupKeys()) {
            const int value = ++index * 37 + round;
            switch (key.type) {
            case CloudValueType::INT:
                defaults->setIntegerForKey(key.key.c_str(), value);
                break;
            case CloudValueType::FLOAT:
            case CloudValueType::DOUBLE:
                defaults->setFloatForKey(key.key.c_str(), static_cast<float>(value % 256) + 0.5f);
                break;
            case CloudValueType::STRING:
                defaults->setStringForKey(key.key.c_str(), "Team " + std::to_string(value));
                break;
            case CloudValueType::BOOL:
                defaults->setBoolForKey(key.key.c_str(), value % 2 == 0);
                break;
            }
        }
        engine::DefaultsStore::synchronizeStandard();
    }

private:
    static void closeStores() {
        CloudDataManager::purgeSharedInstance();
        PlatformServices::close();
        engine::UserDefault::destroyInstance();
        engine::DefaultsStore::setStandard(nullptr);
        host::RunLoop::main().cancelAll();
    }

    benchsupport::ScratchFolder folder_;
};

void BM_CloudSave(benchmark::State& state) {
    const CareerFolder folder;
    CareerFolder::writeCareer(0);
    const benchsupport::QuietStandardOutput quiet;
    CloudDataManager* backup = CloudDataManager::ShardInstance();
    for (auto _ : state) {
        backup->DataLoad_All();
        // The result alert a second later is not part of the save.
        host::RunLoop::main().cancelAll();
    }
}
BENCHMARK(BM_CloudSave)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_CloudLoad(benchmark::State& state) {
    const CareerFolder folder;
    CareerFolder::writeCareer(0);
    const benchsupport::QuietStandardOutput quiet;
    CloudDataManager* backup = CloudDataManager::ShardInstance();
    backup->DataLoad_All();
    int round = 0;
    for (auto _ : state) {
        // Local values that differ from the backup, as when a player restores an older game.
        state.PauseTiming();
        CareerFolder::writeCareer(++round);
        state.ResumeTiming();
        backup->DataCopy_All();
        // What the director does when the frame ends.
        engine::DefaultsStore::synchronizeStandard();
        host::RunLoop::main().cancelAll();
    }
}
BENCHMARK(BM_CloudLoad)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

} // namespace
