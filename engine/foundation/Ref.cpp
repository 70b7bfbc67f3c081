#include "engine/foundation/Ref.h"

#include "engine/foundation/AutoreleasePool.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {
// Zero-initialised before any constructor runs, so objects made during static initialisation
// still get identifiers from 1 up. Atomic because the texture loader thread makes images too.
std::atomic<std::uint32_t> objectCounter{0};
} // namespace

Ref::Ref() : referenceCount_(1), objectId_(++objectCounter) {}

// The script-binding seam: an installed script engine would be told here to drop its object for
// this Ref. None is ever installed, so ending the object is all there is to do.
Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain of a destroyed object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release of a destroyed object");
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

} // namespace engine
