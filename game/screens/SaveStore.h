#pragma once
// SaveStore: the saved values as the screens' rules see them, read and written by stored name.
// The rules take it by reference so that tests can hand them a map instead of the persistent
// store; the screens pass PersistentSaveStore.

#include <string>
#include <variant>

/// One saved value. The alternatives follow SaveType's order (bool, int, float, text), so
/// `value.index()` is the SaveType of the value.
using SaveValue = std::variant<bool, int, float, std::string>;

class SaveStore {
public:
    virtual ~SaveStore() = default;

    // A name never written reads as false, 0, 0.0f or the empty text.
    virtual bool readBool(const std::string& name) const = 0;
    virtual int readInt(const std::string& name) const = 0;
    virtual float readFloat(const std::string& name) const = 0;
    virtual std::string readString(const std::string& name) const = 0;

    /// Stores the value at once under the name, with the setter of its type.
    virtual void write(const std::string& name, const SaveValue& value) = 0;
};

/// The game's persistent store (engine::UserDefault), created on first use.
class PersistentSaveStore final : public SaveStore {
public:
    bool readBool(const std::string& name) const override;
    int readInt(const std::string& name) const override;
    float readFloat(const std::string& name) const override;
    std::string readString(const std::string& name) const override;
    void write(const std::string& name, const SaveValue& value) override;
};
