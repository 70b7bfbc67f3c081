#pragma once
// Map: an unordered table from keys to engine objects that retains each stored object.

#include "engine/foundation/Ref.h"

#include <cassert>
#include <sys/types.h>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace engine {

/// A hash table from keys (strings, object pointers, integers) to pointers to Ref-derived objects
/// (V is such a pointer). Every stored object is retained once by the map and released when its
/// entry goes. Lookup and iteration change no count; iteration order is the table's own.
template <class K, class V>
class Map {
public:
    using const_iterator = typename std::unordered_map<K, V>::const_iterator;

    Map() = default;
    explicit Map(ssize_t capacity) { table_.reserve(static_cast<size_t>(capacity)); }
    ~Map() {
        static_assert(std::is_convertible<V, Ref*>::value, "Map holds pointers to Ref-derived objects");
        clear();
    }

    Map(const Map& other) : table_(other.table_) { retainAll(); }
    Map(Map&& other) noexcept : table_(std::move(other.table_)) {}
    Map& operator=(const Map& other) {
        if (this != &other) {
            clear();
            table_ = other.table_;
            retainAll();
        }
        return *this;
    }
    Map& operator=(Map&& other) noexcept {
        if (this != &other) {
            clear();
            table_ = std::move(other.table_);
            other.table_.clear();
        }
        return *this;
    }

    // Reading.
    ssize_t size() const { return static_cast<ssize_t>(table_.size()); }
    bool empty() const { return table_.empty(); }
    void reserve(ssize_t capacity) { table_.reserve(static_cast<size_t>(capacity)); }
    /// The object stored under the key, null when there is none.
    V at(const K& key) const {
        const auto it = table_.find(key);
        return it == table_.end() ? nullptr : it->second;
    }
    const_iterator find(const K& key) const { return table_.find(key); }
    const_iterator begin() const { return table_.begin(); }
    const_iterator end() const { return table_.end(); }

    // Writing.
    /// Stores the object (never null) under the key and retains it. An object stored there
    /// before is released after the new one is retained, so storing the same object again under
    /// its own key keeps it alive and leaves its count unchanged.
    void insert(const K& key, V object) {
        assert(object != nullptr);
        object->retain();
        auto it = table_.find(key);
        if (it == table_.end()) {
            table_.emplace(key, object);
            return;
        }
        V old = it->second;
        it->second = object;
        old->release();
    }
    /// Removes the key's entry and releases its object; returns the number of entries removed (0 or 1).
    size_t erase(const K& key) {
        const auto it = table_.find(key);
        if (it == table_.end()) {
            return 0;
        }
        erase(it);
        return 1;
    }
    /// Removes the entry at the position and releases its object; returns the next position,
    /// so a loop can drop entries while it walks the table.
    const_iterator erase(const_iterator position) {
        V removed = position->second;
        const_iterator next = table_.erase(position);
        removed->release();
        return next;
    }
    /// Releases every stored object in iteration order, then removes all entries.
    void clear() {
        for (const auto& entry : table_) {
            entry.second->release();
        }
        table_.clear();
    }

private:
    void retainAll() {
        for (const auto& entry : table_) {
            entry.second->retain();
        }
    }

    std::unordered_map<K, V> table_;
};

} // namespace engine
