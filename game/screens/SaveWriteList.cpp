/*
 * Collects saved values in the order they must be written. Each set overload builds the stored
 * name from the key and its indices. add checks the value's type and appends the entry. applyTo
 * replays a slice of the list into a SaveStore.
 */
#include "game/screens/SaveWriteList.h"

#include <algorithm>
#include <cassert>

void SaveWriteList::set(const SaveKey& key, SaveValue value) { add(key, key.name(), std::move(value)); }

void SaveWriteList::set(const SaveKey& key, int index, SaveValue value) {
    add(key, key.name(index), std::move(value));
}

void SaveWriteList::set(const SaveKey& key, int firstIndex, int secondIndex, SaveValue value) {
    add(key, key.name(firstIndex, secondIndex), std::move(value));
}

void SaveWriteList::append(const SaveWriteList& other) {
    // Duplicates are kept, so a name set twice is written twice and the later value is the one
    // that remains.
    entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end());
}

void SaveWriteList::applyTo(SaveStore& store, std::size_t first, std::size_t last) const {
    // Clipping makes the default SIZE_MAX mean the whole list; a first at or past last writes
    // nothing.
    last = std::min(last, entries_.size());
    for (std::size_t i = first; i < last; ++i) store.write(entries_[i].name, entries_[i].value);
}

void SaveWriteList::add(const SaveKey& key, std::string name, SaveValue value) {
    // The variant index must equal the key's type number. With NDEBUG the assert disappears and
    // key would be unused, which the void cast covers.
    assert(value.index() == static_cast<std::size_t>(key.type) && "SaveWriteList: value of another type than the key's");
    (void)key;
    entries_.push_back({std::move(name), std::move(value)});
}
