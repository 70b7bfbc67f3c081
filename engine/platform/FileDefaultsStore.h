#pragma once
// The user-defaults store kept in one property-list file, rewritten atomically on every change.
//
// Not on Linux: no other program sees or changes the values while this one runs (the file is read
// once, when the store opens), and nothing is cached by the system between runs.

#include "engine/platform/DefaultsStore.h"

#include <string>

namespace engine {

/// Keeps every value in memory and in the file at `path`. Each set replaces the whole file by an
/// atomic rename, so a crash leaves the old file or the new one, never a mix. A file that cannot
/// be read as a property list is moved aside (to `path` + ".broken", or ".broken-2" and so on)
/// and the store starts empty; a folder that cannot be written keeps the values in memory.
class FileDefaultsStore : public DefaultsStore {
public:
    /// Reads the file when there is one; its folder is made on the first write.
    explicit FileDefaultsStore(std::string path);

    Value objectForKey(const std::string& key) const override;
    void setObjectForKey(const std::string& key, const Value& value) override;
    bool synchronize() override;

    const std::string& path() const { return path_; }

private:
    void load();
    /// Renames the unreadable file out of the way; when that fails the store never writes, so
    /// that the file stays for someone to recover.
    void moveAside();
    bool save();

    std::string path_;
    ValueMap values_;
    bool saved_ = true;           // the file holds every value in memory
    bool mayWrite_ = true;        // false while an unreadable file sits at the path
    bool reportedUnsaved_ = false; // the "kept in memory" line is written once per failure streak
};

} // namespace engine
