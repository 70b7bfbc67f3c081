#pragma once
// The user-defaults store kept in one property-list file, rewritten atomically when it changed.
//
// Not on Linux: no other program sees or changes the values while this one runs (the file is read
// once, when the store opens), and nothing is cached by the system between runs.

#include "engine/platform/DefaultsStore.h"
#include "engine/platform/PropertyList.h"

#include <string>

namespace engine {

/// Keeps every value in memory and in the file at `path`. A set that changes a value only marks
/// the store changed; `synchronize` (and closing the store) replaces the whole file by an atomic
/// rename, so a crash loses at most what was set since, and leaves the old file or the new one,
/// never a mix. Entries of the file that no Value holds exactly (dates, data, integers from 2^63
/// up, reals beyond a double's range, as other writers of the format may leave) go back into it
/// as they were until a set replaces them.
///
/// A file that reads but is not a property list is moved aside (to `path` + ".broken", or
/// ".broken-2" and so on) and the store starts empty. A file that cannot be read at all (no
/// permission, an I/O error, a folder in its place) may still hold every saved value: it stays
/// where it is, and the store keeps this run's values in memory only. A folder that cannot be
/// written keeps the values in memory and each synchronize tries again. Values that would make a
/// file larger than kLargestSavedValuesFileBytes, which the next start would refuse, are not
/// written either: the file keeps what it holds, and the next set that changes a value tries again.
class FileDefaultsStore : public DefaultsStore {
public:
    /// Reads the file when there is one, after deleting the temporary files of writes that a
    /// crash interrupted (those a minute old: a younger one may be another copy of the game's
    /// write in progress); its folder is made on the first write.
    explicit FileDefaultsStore(std::string path);
    /// Writes what is not on the disk yet.
    ~FileDefaultsStore() override;
    FileDefaultsStore(const FileDefaultsStore&) = delete;
    FileDefaultsStore& operator=(const FileDefaultsStore&) = delete;

    Value objectForKey(const std::string& key) const override;
    /// Also refuses, with a log line, a key or text holding a zero byte, which the file cannot keep.
    void setObjectForKey(const std::string& key, const Value& value) override;
    bool synchronize() override;

    const std::string& path() const { return path_; }

private:
    void load();
    /// Renames the broken file out of the way; when that fails the store never writes, so that
    /// the file stays for someone to recover.
    void moveAside();
    bool save();

    std::string path_;
    ValueMap values_;
    VerbatimEntries verbatim_;     // written in place of the entries of values_ under their keys
    bool saved_ = true;            // the file holds every value in memory
    bool mayWrite_ = true;         // false while a file the store could not take in sits at the path
    bool tooLargeToWrite_ = false; // the values make a file larger than a start reads: no write until a set
    bool reportedUnsaved_ = false; // the "kept in memory" line is written once per failure streak
};

} // namespace engine
