#pragma once
// Ref: the reference-counted base of every engine object; Clonable: objects that copy themselves.

#include <cstdint>

namespace engine {

/// Interface of objects that make copies of themselves (actions, sprite frames, animations).
class Clonable {
public:
    /// A new copy, autoreleased like any freshly created object; the caller retains it to keep it.
    virtual Clonable* clone() const = 0;
    virtual ~Clonable() = default;
};

/// An object that lives while its reference count is above zero. A new object starts with a
/// count of one; whoever keeps a pointer past the current call retains it and releases it when
/// done. Counts are not atomic: use engine objects on the main thread only.
class Ref {
public:
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    /// Drops one reference; the last one destroys the object through its most derived
    /// destructor. Never call it on an object whose count is already zero.
    void release();
    /// Hands one reference to the current autorelease pool, which releases it when it is next
    /// cleared (once a frame). The count does not change now. Returns this object.
    Ref* autorelease();

    std::uint32_t getReferenceCount() const { return referenceCount_; }
    /// Unique within the process run: taken from a counter that starts at 1 and never reuses values.
    std::uint32_t getObjectId() const { return objectId_; }

protected:
    Ref();

    std::uint32_t referenceCount_;
    std::uint32_t objectId_;
    // Reserved for a script engine's binding of this object; nothing in the engine sets them.
    std::int32_t scriptId_ = 0;
    void* scriptObject_ = nullptr;
};

/// Points `slot` at `value`: retains the new object before releasing the old one, so the same
/// object, or one that only the old one kept alive, survives. Either may be null.
template <typename T>
void assignRetained(T*& slot, T* value) {
    if (value != nullptr) {
        value->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = value;
}

} // namespace engine
