#include "engine/foundation/AutoreleasePool.h"

#include <cassert>
#include <new>

namespace engine {

namespace {
// Room for the objects a busy frame autoreleases, so autorelease does not allocate.
constexpr size_t kReservedPoolEntries = 150;
// Pools are nested rarely; the engine itself only ever has its first one.
constexpr size_t kReservedPools = 10;
constexpr const char* kFirstPoolName = "engine autorelease pool";

PoolManager* instance = nullptr;
} // namespace

AutoreleasePool::AutoreleasePool(const std::string& name) : name_(name) {
    managedObjects_.reserve(kReservedPoolEntries);
    PoolManager::getInstance()->push(this);
}

AutoreleasePool::~AutoreleasePool() {
    clear();
    assert(PoolManager::getInstance()->getCurrentPool() == this && "pools end in reverse order");
    PoolManager::getInstance()->pop();
}

void AutoreleasePool::addObject(Ref* object) {
    managedObjects_.push_back(object);
}

void AutoreleasePool::clear() {
    // Detach the list first: destructors run by these releases may autorelease again, and those
    // entries belong to the next clear.
    std::vector<Ref*> releasing;
    releasing.swap(managedObjects_);
    for (Ref* object : releasing) {
        object->release();
    }
    // Keep the large reserved buffer as the pool's list, with whatever arrived meanwhile.
    releasing.clear();
    releasing.insert(releasing.end(), managedObjects_.begin(), managedObjects_.end());
    managedObjects_.swap(releasing);
}

PoolManager* PoolManager::getInstance() {
    if (instance == nullptr) {
        // The first pool pushes itself through getInstance, so the manager is stored first.
        instance = new (std::nothrow) PoolManager();
        if (instance != nullptr) {
            new AutoreleasePool(kFirstPoolName);
        }
    }
    return instance;
}

void PoolManager::destroyInstance() {
    // The pools pop themselves through getInstance while the manager dies, so the pointer is
    // cleared only afterwards.
    delete instance;
    instance = nullptr;
}

PoolManager::PoolManager() {
    poolStack_.reserve(kReservedPools);
}

PoolManager::~PoolManager() {
    while (!poolStack_.empty()) {
        delete poolStack_.back();
    }
}

AutoreleasePool* PoolManager::getCurrentPool() const {
    assert(!poolStack_.empty());
    return poolStack_.back();
}

void PoolManager::push(AutoreleasePool* pool) {
    poolStack_.push_back(pool);
}

void PoolManager::pop() {
    assert(!poolStack_.empty());
    poolStack_.pop_back();
}

} // namespace engine
