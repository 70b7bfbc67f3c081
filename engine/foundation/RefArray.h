#pragma once
// RefArray: a plain growable array of retained object pointers, for the scheduler and action manager.

#include "engine/foundation/Ref.h"

#include <sys/types.h>

namespace engine {

/// A malloc'd record holding `count` retained objects in `items` (room for `capacity`). Make it
/// with `create` and end it with `free`, never with new or delete. Each object in the array
/// holds one reference taken by the array.
struct RefArray {
    ssize_t count;
    ssize_t capacity;
    Ref** items;

    /// A new empty array with room for `capacity` objects (7 when 0 is asked), slots zeroed.
    /// Null, with a log line, when memory runs out.
    static RefArray* create(ssize_t capacity);
    /// Releases every object, frees the array and sets the caller's pointer to null; nothing for null.
    static void free(RefArray*& array);

    /// Releases the objects from the last to the first; count becomes 0.
    void removeAllObjects();
    /// Doubles the room; false, with a log line and the array unchanged, when memory runs out.
    bool doubleCapacity();
    /// Doubles the room until `extra` more objects fit; false when memory runs out.
    bool ensureExtraCapacity(ssize_t extra);

    /// First index holding the object, -1 when absent.
    ssize_t getIndexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const;

    /// Retains the object (never null) and stores it at index `count`. Callers make room first
    /// with ensureExtraCapacity; a full array still grows here rather than overflow, and returns
    /// false without storing the object when it cannot.
    bool appendObject(Ref* object);
    /// Removes the object at the index and moves the later ones down by one. When `releaseObject`
    /// is set and the slot is not null, the object is released once it is out of the array.
    void removeObjectAtIndex(ssize_t index, bool releaseObject);
};

} // namespace engine
