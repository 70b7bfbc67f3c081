#pragma once
// SaveWriteList: the saved values a rule decides to write, in the order they must be written.
// Rules return one instead of writing, so a caller applies it in one go and a test reads the
// order without a file.

#include "game/screens/SaveStore.h"
#include "game/shell/SaveKeys.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SaveWrite {
    std::string name;
    SaveValue value;

    bool operator==(const SaveWrite& other) const { return name == other.name && value == other.value; }
};

class SaveWriteList {
public:
    // The value's type must be the key's (an int for an INT key, a float for a FLOAT key, ...);
    // a mismatch is a caller's mistake, asserted. Pass text as std::string: a bare string
    // literal would turn into the bool alternative, so those overloads are deleted.
    void set(const SaveKey& key, SaveValue value);
    void set(const SaveKey& key, int index, SaveValue value);
    void set(const SaveKey& key, int firstIndex, int secondIndex, SaveValue value);
    template <std::size_t N>
    void set(const SaveKey& key, const char (&text)[N]) = delete;
    template <std::size_t N>
    void set(const SaveKey& key, int index, const char (&text)[N]) = delete;

    /// Appends another list's writes after these.
    void append(const SaveWriteList& other);

    const std::vector<SaveWrite>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    /// Writes entries [first, last) to the store, in order; `last` is clipped to the size.
    void applyTo(SaveStore& store, std::size_t first = 0, std::size_t last = SIZE_MAX) const;

private:
    void add(const SaveKey& key, std::string name, SaveValue value);

    std::vector<SaveWrite> entries_;
};
