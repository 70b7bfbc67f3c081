/*
 * A growable array of retained Ref pointers, allocated with malloc rather than new, so create and
 * free act as its only constructor and destructor. Appending retains an object, removing
 * optionally releases it, and the capacity doubles when more room is needed.
 */
#include "engine/foundation/RefArray.h"

#include "engine/foundation/Log.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
// Room given when a caller asks for none.
constexpr ssize_t kDefaultCapacity = 7;
} // namespace

RefArray* RefArray::create(ssize_t capacity) {
    if (capacity <= 0) {
        capacity = kDefaultCapacity;
    }
    // Raw memory, so the fields are set by hand below; calloc leaves every slot null.
    auto* array = static_cast<RefArray*>(std::malloc(sizeof(RefArray)));
    Ref** items = static_cast<Ref**>(std::calloc(static_cast<size_t>(capacity), sizeof(Ref*)));
    // If either allocation failed, both are freed (freeing null does nothing), so nothing leaks.
    if (array == nullptr || items == nullptr) {
        logError("RefArray: cannot allocate room for %zd objects", capacity);
        std::free(items);
        std::free(array);
        return nullptr;
    }
    array->count = 0;
    array->capacity = capacity;
    array->items = items;
    return array;
}

void RefArray::free(RefArray*& array) {
    if (array == nullptr) {
        return;
    }
    array->removeAllObjects();
    std::free(array->items);
    std::free(array);
    // Sets the caller's pointer to null so the same array cannot be freed twice through it.
    array = nullptr;
}

void RefArray::removeAllObjects() {
    // The count drops before each release, so a destructor that looks at the array sees only
    // the objects still held.
    while (count > 0) {
        --count;
        items[count]->release();
    }
}

bool RefArray::doubleCapacity() {
    // A failed realloc leaves items and capacity as they were.
    const ssize_t newCapacity = capacity * 2;
    auto* grown = static_cast<Ref**>(std::realloc(items, static_cast<size_t>(newCapacity) * sizeof(Ref*)));
    if (grown == nullptr) {
        logError("RefArray: cannot grow from %zd to %zd objects", capacity, newCapacity);
        return false;
    }
    items = grown;
    capacity = newCapacity;
    return true;
}

bool RefArray::ensureExtraCapacity(ssize_t extra) {
    // Doubles until there is room: capacity 7, count 7 and extra 1 reach 14 in one step.
    while (capacity < count + extra) {
        if (!doubleCapacity()) {
            return false;
        }
    }
    return true;
}

ssize_t RefArray::getIndexOfObject(const Ref* object) const {
    // Compares pointers only; with duplicates, the first match wins.
    for (ssize_t i = 0; i < count; ++i) {
        if (items[i] == object) {
            return i;
        }
    }
    return -1;
}

bool RefArray::containsObject(const Ref* object) const {
    return getIndexOfObject(object) != -1;
}

bool RefArray::appendObject(Ref* object) {
    assert(object != nullptr);
    if (!ensureExtraCapacity(1)) {
        return false;
    }
    // The array holds its own reference; the caller keeps theirs.
    object->retain();
    items[count] = object;
    ++count;
    return true;
}

void RefArray::removeObjectAtIndex(ssize_t index, bool releaseObject) {
    assert(index >= 0 && index < count);
    Ref* removed = items[index];
    --count;
    // Shifts the tail down one slot. With count 5 and index 1, count first drops to 4 and the
    // three pointers after the index move.
    std::memmove(items + index, items + index + 1, static_cast<size_t>(count - index) * sizeof(Ref*));
    // With releaseObject false, the array's reference passes to the caller.
    if (releaseObject && removed != nullptr) {
        removed->release();
    }
}

} // namespace engine
