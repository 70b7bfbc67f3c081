/*
 * Keeps this device's typed values by key in memory and merges them with a shared text file on
 * request. Each setter stamps its entry with the clock's time and changes only the in-memory map,
 * and reads never touch the file. The constructor clears what an interrupted write left, then
 * loads the file into the map. synchronize reads the file into a fresh map, lays the in-memory
 * entries over it by set time, rewrites the file through serialise only when the result differs
 * from what was read, and only then adopts the result.
 */
#include "host/services/CloudKeyValueStore.h"

#include "engine/foundation/Log.h"
#include "host/services/StoreFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace host {

namespace {

constexpr const char* kHeader = "# Cloud key-value store: key, type (double, string or bool), value, set at "
                                "(microseconds since 1970).";
// Indexed by the Entry::Type value in serialise, so the order must stay DOUBLE, STRING, BOOL;
// readFile matches the second field against the same names.
constexpr const char* kTypeNames[] = {"double", "string", "bool"};
constexpr std::size_t kFields = 4;

std::int64_t systemMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// Enough digits that reading the text back gives the same double.
std::string exactText(double value) {
    // 32 bytes hold any %.17g text of a double, such as -1.2345678901234567e-308 (24 characters
    // and the terminator).
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The whole text must be a number: "1.5" passes, "1.5x" and "" fail, so a value with trailing text
// is never half-read.
bool parseDouble(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

} // namespace

// The same only with the same type, the same set time and the same value of that type; numbers are
// compared by their exact text, so 0.0 and -0.0 ("0" and "-0") differ.
bool CloudKeyValueStore::Entry::sameValue(const Entry& other) const {
    if (type != other.type || setAtMicroseconds != other.setAtMicroseconds) return false;
    switch (type) {
    case Type::DOUBLE:
        return exactText(number) == exactText(other.number);  // NaN equals NaN here, as in the file
    case Type::STRING:
        return text == other.text;
    case Type::BOOL:
        return flag == other.flag;
    }
    return false;
}

CloudKeyValueStore::CloudKeyValueStore(std::string path, Clock clock)
    : path_(std::move(path)), clock_(clock ? std::move(clock) : Clock(systemMicroseconds)) {
    // A failed read leaves the map empty, after readFile has logged it; the file stays as it is
    // until a later synchronize can read it.
    removeUnfinishedReplacements(path_, "Cloud store");
    readFile(values_);
}

double CloudKeyValueStore::getDouble(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return 0.0;
    switch (found->second.type) {
    case Entry::Type::DOUBLE:
        return found->second.number;
    case Entry::Type::BOOL:
        return found->second.flag ? 1.0 : 0.0;
    case Entry::Type::STRING:
        break;
    }
    return 0.0;
}

std::string CloudKeyValueStore::getString(const std::string& key) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.type == Entry::Type::STRING ? found->second.text : "";
}

bool CloudKeyValueStore::getBool(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return false;
    switch (found->second.type) {
    case Entry::Type::BOOL:
        return found->second.flag;
    case Entry::Type::DOUBLE:
        // NaN is not equal to 0.0, so a NaN number reads as true.
        return found->second.number != 0.0;
    case Entry::Type::STRING:
        break;
    }
    return false;
}

void CloudKeyValueStore::setDouble(const std::string& key, double value) {
    Entry entry;
    entry.type = Entry::Type::DOUBLE;
    entry.number = value;
    set(key, std::move(entry));
}

void CloudKeyValueStore::setString(const std::string& key, const std::string& value) {
    Entry entry;
    entry.type = Entry::Type::STRING;
    entry.text = value;
    set(key, std::move(entry));
}

void CloudKeyValueStore::setBool(const std::string& key, bool value) {
    Entry entry;
    entry.type = Entry::Type::BOOL;
    entry.flag = value;
    set(key, std::move(entry));
}

void CloudKeyValueStore::set(const std::string& key, Entry entry) {
    // The time of the set, not of a later synchronize, is what the merge compares; a second set of
    // a key replaces its entry whatever the type.
    entry.setAtMicroseconds = clock_();
    values_[key] = std::move(entry);
}

bool CloudKeyValueStore::synchronize() {
    Entries cloud;
    // An unreadable file ends the call before anything changes; a missing one reads as empty and
    // the merge goes on.
    if (!readFile(cloud)) return false;
    Entries merged = cloud;
    for (const auto& [key, mine] : values_) {
        const auto theirs = merged.find(key);
        // Ties go to this device: with both entries set at 100, this device's value is kept. Keys
        // only the file holds stay in merged, so this device gains them.
        if (theirs == merged.end() || theirs->second.setAtMicroseconds <= mine.setAtMicroseconds) {
            merged[key] = mine;
        }
    }
    // merged starts as a copy of cloud and only gains or replaces keys, so equal sizes mean equal
    // key sets and cloud.at below always finds its key.
    bool differs = merged.size() != cloud.size();
    for (auto it = merged.begin(); !differs && it != merged.end(); ++it) {
        differs = !it->second.sameValue(cloud.at(it->first));
    }
    if (differs) {
        std::string error;
        if (!replaceFile(path_, serialise(merged), error)) {
            engine::logError("Cloud store: cannot write %s (%s); this device keeps its values", path_.c_str(),
                             error.c_str());
            // values_ is not replaced, so the merge is dropped and this device's entries stay as
            // they were.
            return false;
        }
    }
    values_ = std::move(merged);
    return true;
}

bool CloudKeyValueStore::readFile(Entries& entries) {
    std::string contents;
    std::string error;
    if (!readWholeFile(path_, contents, error)) {
        // A failed read with an empty error stands for a file that is not there; entries is left
        // as given.
        if (error.empty()) return true;  // nothing synchronised yet
        // Nothing is written over it; said once until it reads again.
        if (!reportedUnreadable_) {
            engine::logError("Cloud store: cannot read %s (%s); it stays as it is, and this device keeps its values",
                             path_.c_str(), error.c_str());
        }
        // Set on each failure and cleared on each successful read, so a run of failures logs once.
        reportedUnreadable_ = true;
        return false;
    }
    reportedUnreadable_ = false;
    for (const NumberedRecord& record : recordLines(contents)) {
        const std::vector<std::string>& fields = record.fields;
        Entry entry;
        bool valid = fields.size() == kFields && parseInteger64(fields[3], entry.setAtMicroseconds);
        if (valid && fields[1] == kTypeNames[0]) {
            entry.type = Entry::Type::DOUBLE;
            valid = parseDouble(fields[2], entry.number);
        } else if (valid && fields[1] == kTypeNames[1]) {
            entry.type = Entry::Type::STRING;
            entry.text = fields[2];
        } else if (valid && fields[1] == kTypeNames[2]) {
            entry.type = Entry::Type::BOOL;
            entry.flag = fields[2] == "true";
            // Only the exact texts "true" and "false" are flags; "True" or "1" makes the line
            // invalid.
            valid = entry.flag || fields[2] == "false";
        } else {
            valid = false;
        }
        if (!valid) {
            engine::logError("Cloud store: %s line %d is not a value; left out", path_.c_str(), record.lineNumber);
            continue;
        }
        entries[fields[0]] = std::move(entry);
    }
    return true;
}

std::string CloudKeyValueStore::serialise(const Entries& entries) const {
    std::string contents = std::string(kHeader) + "\n";
    for (const auto& [key, entry] : entries) {
        std::string value;
        switch (entry.type) {
        case Entry::Type::DOUBLE:
            value = exactText(entry.number);
            break;
        case Entry::Type::STRING:
            value = entry.text;
            break;
        case Entry::Type::BOOL:
            value = entry.flag ? "true" : "false";
            break;
        }
        contents += joinRecord({key, kTypeNames[static_cast<int>(entry.type)], value,
                                std::to_string(entry.setAtMicroseconds)}) +
                    "\n";
    }
    return contents;
}

} // namespace host
