#pragma once
// CloudKeyValueStore: the cloud key-value store stand-in: numbers (as doubles), texts and flags
// by key, kept in this device's copy and merged with a file in the data folder when
// synchronised. The file plays the cloud: another program that uses the same file (another
// "device") sees what this one synchronised, and the other way round.
//
// What it does not do on Linux: nothing leaves the computer; there is no account, no quota, no
// change notification and no removal of keys. A synchronise does not wait for other devices: it
// merges what the file holds at that moment.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace host {

/// Main thread only. Values set are this device's until `synchronize`; reads answer from this
/// device's copy.
class CloudKeyValueStore {
public:
    static constexpr const char* kFileName = "CloudKeyValues.txt";
    /// Microseconds since 1970; the time a value was set, which decides a merge.
    using Clock = std::function<std::int64_t()>;

    /// Reads the file at `path` when there is one, after deleting what an earlier run's end left
    /// of a write to it. A null clock is the system's.
    explicit CloudKeyValueStore(std::string path, Clock clock = {});

    // A missing key reads as 0.0, "" or false; a flag read as a number is 1.0 or 0.0, a number
    // read as a flag is whether it is not zero, and a text read as anything else (or anything
    // else read as a text) is the missing value.

    double getDouble(const std::string& key) const;
    std::string getString(const std::string& key) const;
    bool getBool(const std::string& key) const;
    bool contains(const std::string& key) const { return values_.count(key) != 0; }

    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);
    void setBool(const std::string& key, bool value);

    /// Merges this device's copy with the file, key by key, the value set last winning (this
    /// device's on a tie), and writes the result to the file atomically when it differs.
    /// Afterwards both hold the merged values. False, with a log line and this device's copy
    /// kept, when the file cannot be read or written; a file it cannot read (said once until it
    /// reads again) is never written over.
    bool synchronize();

    const std::string& path() const { return path_; }

private:
    struct Entry {
        enum class Type { DOUBLE, STRING, BOOL };
        Type type = Type::DOUBLE;
        double number = 0.0;
        std::string text;
        bool flag = false;
        std::int64_t setAtMicroseconds = 0;

        bool sameValue(const Entry& other) const;
    };
    using Entries = std::map<std::string, Entry>;

    void set(const std::string& key, Entry entry);
    /// The file's entries; false when it exists but cannot be read.
    bool readFile(Entries& entries);
    std::string serialise(const Entries& entries) const;

    std::string path_;
    Clock clock_;
    Entries values_;
    bool reportedUnreadable_ = false;
};

} // namespace host
