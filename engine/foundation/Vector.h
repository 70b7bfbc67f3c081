#pragma once
// Vector: an ordered list of engine objects that retains each element while it holds it.

#include "engine/foundation/Ref.h"

#include <algorithm>
#include <cassert>
#include <sys/types.h>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// A growable array of pointers to Ref-derived objects (T is such a pointer), in insertion order.
/// Every element is retained once for each time it stands in the vector, and released when it
/// leaves. Reading (size, at, find, iteration) changes no count. Writing through an iterator
/// (as std::sort does) only reorders pointers and must not bring in new ones.
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    explicit Vector(ssize_t capacity) { data_.reserve(static_cast<size_t>(capacity)); }
    ~Vector() {
        static_assert(std::is_convertible<T, Ref*>::value, "Vector holds pointers to Ref-derived objects");
        clear();
    }

    Vector(const Vector& other) : data_(other.data_) { retainAll(); }
    Vector(Vector&& other) noexcept : data_(std::move(other.data_)) {}
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            clear();
            data_ = other.data_;
            retainAll();
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            data_ = std::move(other.data_);
            other.data_.clear();
        }
        return *this;
    }

    // Reading.
    ssize_t size() const { return static_cast<ssize_t>(data_.size()); }
    bool empty() const { return data_.empty(); }
    ssize_t capacity() const { return static_cast<ssize_t>(data_.capacity()); }
    void reserve(ssize_t capacity) { data_.reserve(static_cast<size_t>(capacity)); }
    T at(ssize_t index) const {
        assert(index >= 0 && index < size());
        return data_[static_cast<size_t>(index)];
    }
    T front() const { return data_.front(); }
    T back() const { return data_.back(); }
    /// Index of the first occurrence of the object, -1 when it is absent.
    ssize_t getIndex(T object) const {
        const auto it = std::find(data_.begin(), data_.end(), object);
        return it == data_.end() ? -1 : static_cast<ssize_t>(it - data_.begin());
    }
    const_iterator find(T object) const { return std::find(data_.begin(), data_.end(), object); }
    bool contains(T object) const { return find(object) != data_.end(); }

    iterator begin() { return data_.begin(); }
    iterator end() { return data_.end(); }
    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }

    // Writing. Null objects are never passed in.
    void pushBack(T object) {
        assert(object != nullptr);
        data_.push_back(object);
        object->retain();
    }
    void insert(ssize_t index, T object) {
        assert(object != nullptr && index >= 0 && index <= size());
        data_.insert(data_.begin() + index, object);
        object->retain();
    }
    /// Replaces the element at the index. The new object is retained before the old one is
    /// released, so replacing an element with itself keeps it alive.
    void replace(ssize_t index, T object) {
        assert(object != nullptr && index >= 0 && index < size());
        T old = data_[static_cast<size_t>(index)];
        object->retain();
        data_[static_cast<size_t>(index)] = object;
        old->release();
    }
    void popBack() {
        assert(!data_.empty());
        T last = data_.back();
        data_.pop_back();
        last->release();
    }
    /// Removes the element at the index, keeping the order of the rest, and returns the position
    /// of the element that now stands there. The element is out of the list before it is released.
    iterator erase(ssize_t index) {
        assert(index >= 0 && index < size());
        T removed = data_[static_cast<size_t>(index)];
        data_.erase(data_.begin() + index);
        removed->release();
        return data_.begin() + index;
    }
    /// Removes the first occurrence of the object; nothing when it is absent.
    void eraseObject(T object) {
        const ssize_t index = getIndex(object);
        if (index >= 0) {
            erase(index);
        }
    }
    /// Releases every element from the first to the last, then empties the list (capacity kept).
    void clear() {
        for (T object : data_) {
            object->release();
        }
        data_.clear();
    }

private:
    void retainAll() {
        for (T object : data_) {
            object->retain();
        }
    }

    std::vector<T> data_;
};

} // namespace engine
