#pragma once
// AutoreleasePool: pending releases drained once a frame; PoolManager: the stack of such pools.

#include "engine/foundation/Ref.h"

#include <string>
#include <vector>

namespace engine {

/// A list of pending releases. The pool does not retain what it holds: each entry stands for one
/// release that `clear` will make, and the same object may stand in it several times.
class AutoreleasePool {
public:
    /// Creates the pool and makes it the current one (pushed on the PoolManager's stack).
    explicit AutoreleasePool(const std::string& name);
    /// Clears the pool and pops it; pools must be destroyed in the reverse order of creation.
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    /// Releases every entry, first added first. Objects autoreleased while this runs (by the
    /// destructors it triggers) are kept for the next clear.
    void clear();

    const std::string& getName() const { return name_; }

private:
    std::vector<Ref*> managedObjects_;
    std::string name_;
};

/// The process's stack of autorelease pools; the last one pushed is the current pool. It holds
/// the first pool, "engine autorelease pool", from its creation to its destruction.
class PoolManager {
public:
    /// Creates the manager and its first pool on the first call.
    static PoolManager* getInstance();
    /// Destroys every pool (each is cleared first) and the manager; the next getInstance starts afresh.
    static void destroyInstance();

    AutoreleasePool* getCurrentPool() const;

    // Called by AutoreleasePool's constructor and destructor.
    void push(AutoreleasePool* pool);
    void pop();

private:
    PoolManager();
    ~PoolManager();
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    std::vector<AutoreleasePool*> poolStack_;
};

} // namespace engine
