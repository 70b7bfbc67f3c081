#pragma once
// CloudKeyTable: the save keys the cloud backup copies, in the order it uploads them, each with
// its value as read from the saved values when the table was built, and the done flag that tells
// the title screen a restore has finished.

#include <cstdint>
#include <string>
#include <vector>

/// How a key's value is kept; numbered as the backup numbers them. No backed-up key is a double.
enum class CloudValueType : int {
    INT = 0,
    FLOAT = 1,
    DOUBLE = 2,
    STRING = 3,
    BOOL = 4,
};

/// One key of the table. Only the value of the entry's type is used.
struct CloudKeyEntry {
    CloudValueType type = CloudValueType::INT;
    std::string key;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    double doubleValue = 0.0;
    bool boolValue = false;
    std::string stringValue;
};

/// A key of the backup's list: its stored name and type.
struct CloudKeyName {
    std::string key;
    CloudValueType type;
};

/// Created empty on first use and never freed. Main thread only.
class CloudKeyTable {
public:
    static CloudKeyTable* getInstance();

    /// The 247 backed-up keys of the save schema in upload order.
    static const std::vector<CloudKeyName>& backupKeys();

    /// Empties the table (the done flag stays).
    void clear() { entries_.clear(); }
    /// Adds the key with its current value, read with the saved-values getter of its type.
    void addKey(const std::string& key, CloudValueType type);
    /// Sets every entry's numbers and flag to zero and its text to empty.
    void clearValues();
    const std::vector<CloudKeyEntry>& getEntries() const { return entries_; }

    // The restore setters: each writes one saved value.

    void restoreInt(const std::string& key, std::int32_t value);
    void restoreFloat(const std::string& key, float value);
    void restoreDouble(const std::string& key, double value);
    void restoreString(const std::string& key, const std::string& value);
    void restoreBool(const std::string& key, bool value);

    /// 1 once a restore has finished, until the title screen sets it back to 0.
    int getDone() const { return done_; }
    void setDone(int done) { done_ = done; }
    void markDone() { done_ = 1; }

private:
    CloudKeyTable() = default;

    std::vector<CloudKeyEntry> entries_;
    int done_ = 0;
};
