#include "engine/platform/FileDefaultsStore.h"

#include "engine/foundation/Log.h"
#include "engine/platform/PropertyList.h"
#include "host/files/AtomicFile.h"
#include "host/files/RegularFile.h"

#include <fcntl.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

namespace {

bool isStorable(Value::Type type) {
    switch (type) {
    case Value::Type::BOOLEAN:
    case Value::Type::INTEGER:
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
    case Value::Type::STRING:
        return true;
    default:
        return false;
    }
}

bool holdsZeroByte(const std::string& text) { return text.find('\0') != std::string::npos; }

// Whether two stored values would give the file the same text: the same kind and contents, reals
// compared bit for bit (0 and -0 differ, a NaN equals itself).
bool sameStoredValue(const Value& a, const Value& b) {
    if (a.getType() != b.getType()) return false;
    switch (a.getType()) {
    case Value::Type::BOOLEAN:
        return a.asBool() == b.asBool();
    case Value::Type::INTEGER:
        return a.asInt64() == b.asInt64();
    case Value::Type::DOUBLE: {
        const double x = a.asDouble();
        const double y = b.asDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Value::Type::STRING:
        return a.asString() == b.asString();
    default:
        return false;
    }
}

} // namespace

FileDefaultsStore::FileDefaultsStore(std::string path) : path_(std::move(path)) {
    if (const int removed = host::removeStaleTemporaryFiles(path_)) {
        log("DefaultsStore: removed %d unfinished write%s of %s", removed, removed == 1 ? "" : "s", path_.c_str());
    }
    load();
}

FileDefaultsStore::~FileDefaultsStore() { synchronize(); }

Value FileDefaultsStore::objectForKey(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? Value() : found->second;
}

void FileDefaultsStore::setObjectForKey(const std::string& key, const Value& value) {
    assert(isStorable(value.getType()) && "DefaultsStore: only scalars and strings are stored");
    if (!isStorable(value.getType())) return;
    if (holdsZeroByte(key) || (value.getType() == Value::Type::STRING && holdsZeroByte(value.asString()))) {
        logError("DefaultsStore: not stored: the key or text of \"%s\" holds a NUL byte, which the file cannot keep",
            key.c_str());
        return;
    }
    // The file keeps every number that is not whole as a double; keeping a float so in memory
    // too makes it read the same before and after a restart (the widening is exact).
    Value stored = value.getType() == Value::Type::FLOAT ? Value(value.asDouble()) : value;
    const bool replacesVerbatim = verbatim_.erase(key) != 0;
    Value& held = values_[key];
    // Screens write their values again as a matter of course; each file write waits for the
    // disk, so only a change costs one.
    if (!replacesVerbatim && sameStoredValue(held, stored)) return;
    held = std::move(stored);
    saved_ = false;
    tooLargeToWrite_ = false;
}

bool FileDefaultsStore::synchronize() {
    if (!saved_ && !tooLargeToWrite_) saved_ = save();
    return saved_;
}

void FileDefaultsStore::load() {
    std::string bytes;
    int error = 0;
    const host::FileReadOutcome outcome = host::readRegularFile(path_, kLargestSavedValuesFileBytes, bytes, error);
    switch (outcome) {
    case host::FileReadOutcome::Read: break;
    // No file (a missing folder, or a file where a folder should be) is an empty store.
    case host::FileReadOutcome::Missing: return;
    case host::FileReadOutcome::NotRegularFile:
    case host::FileReadOutcome::TooLarge:
        // Never a file this store wrote: set aside as a broken one, so the game starts afresh.
        logError("DefaultsStore: %s is %s", path_.c_str(),
            host::describeFileRead(outcome, kLargestSavedValuesFileBytes, error).c_str());
        moveAside();
        return;
    case host::FileReadOutcome::Failed:
        logError("DefaultsStore: cannot read %s (%s); it stays as it is, and values are kept in memory only",
            path_.c_str(), std::strerror(error));
        mayWrite_ = false;
        return;
    }
    // The store never writes a file without values, so an empty result means a broken file.
    PropertyListDict read = readPropertyListDict(bytes.data(), bytes.size());
    values_ = std::move(read.values);
    verbatim_ = std::move(read.verbatim);
    if (values_.empty() && verbatim_.empty()) {
        logError("DefaultsStore: %s is not a property list of values (%zu bytes)", path_.c_str(), bytes.size());
        moveAside();
    }
}

void FileDefaultsStore::moveAside() {
    // No-replace renames, so that an earlier broken file is never overwritten by a later one.
    std::string aside = path_ + ".broken";
    int result;
    for (int number = 2;
         (result = renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE)) != 0 &&
         errno == EEXIST;
         ++number) {
        aside = path_ + ".broken-" + std::to_string(number);
    }
    if (result == 0) {
        logError("DefaultsStore: moved %s aside to %s; starting empty", path_.c_str(), aside.c_str());
        return;
    }
    logError("DefaultsStore: cannot move %s aside (%s); values stay in memory only", path_.c_str(),
        std::strerror(errno));
    mayWrite_ = false;
}

bool FileDefaultsStore::save() {
    if (!mayWrite_) {
        // Load said why; the values stay in memory.
        reportedUnsaved_ = true;
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    const std::string text = writePropertyList(values_, verbatim_);
    if (text.size() > kLargestSavedValuesFileBytes) {
        // The next start would not read it: the file on the disk keeps the values it has.
        if (!reportedUnsaved_) {
            logError("DefaultsStore: not saving %s: %zu bytes is more than the %zu a start reads; the file stays "
                     "as it is, and values are kept in memory",
                path_.c_str(), text.size(), kLargestSavedValuesFileBytes);
        }
        reportedUnsaved_ = true;
        tooLargeToWrite_ = true;
        return false;
    }
    int error = 0;
    const bool written = host::writeFileAtomically(path_, text.data(), text.size(), error);
    if (!written && !reportedUnsaved_) {
        logError("DefaultsStore: cannot save %s (%s); values are kept in memory", path_.c_str(), std::strerror(error));
    }
    reportedUnsaved_ = !written;
    return written;
}

} // namespace engine
