/*
 * Keeps the process-wide defaults store in a function-local static slot, and opens the file-backed
 * store on the data folder's "UserDefaults.plist" only when `standard` first finds the slot empty.
 * Replacing the store or flushing it only touches that slot.
 */
#include "engine/platform/DefaultsStore.h"

#include "engine/platform/FileDefaultsStore.h"
#include "engine/platform/PlatformFolders.h"

#include <utility>

namespace engine {

namespace {

constexpr const char* kDefaultsFileName = "UserDefaults.plist";

std::unique_ptr<DefaultsStore>& sharedStore() {
    static std::unique_ptr<DefaultsStore> store;
    return store;
}

} // namespace

DefaultsStore* DefaultsStore::standard() {
    std::unique_ptr<DefaultsStore>& store = sharedStore();
    if (!store) store = std::make_unique<FileDefaultsStore>(dataFolder() + kDefaultsFileName);
    return store.get();
}

void DefaultsStore::setStandard(std::unique_ptr<DefaultsStore> store) { sharedStore() = std::move(store); }

void DefaultsStore::synchronizeStandard() {
    // Reads the slot directly rather than calling `standard`, so a flush never creates a store or
    // its file.
    if (DefaultsStore* store = sharedStore().get()) store->synchronize();
}

} // namespace engine
