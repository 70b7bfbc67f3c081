#pragma once
// A save held in a map, for the screens' rules: tests seed values, hand it to a rule, and apply
// the rule's writes to it to read the result.

#include "game/screens/SaveStore.h"
#include "game/screens/SaveWriteList.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

class MemorySaveStore : public SaveStore {
public:
    bool readBool(const std::string& name) const override {
        const SaveValue* value = find(name);
        if (!value) return false;
        if (const int* number = std::get_if<int>(value)) return *number != 0;
        return std::get<bool>(*value);
    }
    // A bool reads as 1 or 0, as the persistent store reads it.
    int readInt(const std::string& name) const override {
        const SaveValue* value = find(name);
        if (!value) return 0;
        if (const bool* flag = std::get_if<bool>(value)) return *flag ? 1 : 0;
        return std::get<int>(*value);
    }
    float readFloat(const std::string& name) const override {
        const SaveValue* value = find(name);
        return value ? std::get<float>(*value) : 0.0f;
    }
    std::string readString(const std::string& name) const override {
        const SaveValue* value = find(name);
        return value ? std::get<std::string>(*value) : std::string();
    }
    void write(const std::string& name, const SaveValue& value) override {
        values[name] = value;
        written.push_back(name);
    }

    std::map<std::string, SaveValue> values;
    std::vector<std::string> written; ///< names in the order they were written

private:
    const SaveValue* find(const std::string& name) const {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : &it->second;
    }
};

/// The names a rule writes, in order.
inline std::vector<std::string> namesOf(const SaveWriteList& writes) {
    std::vector<std::string> names;
    for (const SaveWrite& write : writes.entries()) names.push_back(write.name);
    return names;
}

/// Failure messages show a write as name = value.
inline void PrintTo(const SaveWrite& write, std::ostream* out) {
    *out << write.name << " = ";
    std::visit([out](const auto& value) { *out << value; }, write.value);
}
