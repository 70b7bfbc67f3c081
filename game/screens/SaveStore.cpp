/*
 * Backs PersistentSaveStore with the engine's UserDefault singleton. Each read passes the name to
 * the getter of its type. write checks which type the variant holds and calls the matching setter.
 */
#include "game/screens/SaveStore.h"

#include "engine/foundation/UserDefault.h"

namespace {

engine::UserDefault& store() { return *engine::UserDefault::getInstance(); }

} // namespace

bool PersistentSaveStore::readBool(const std::string& name) const { return store().getBoolForKey(name.c_str()); }

int PersistentSaveStore::readInt(const std::string& name) const { return store().getIntegerForKey(name.c_str()); }

float PersistentSaveStore::readFloat(const std::string& name) const { return store().getFloatForKey(name.c_str()); }

std::string PersistentSaveStore::readString(const std::string& name) const {
    return store().getStringForKey(name.c_str());
}

void PersistentSaveStore::write(const std::string& name, const SaveValue& value) {
    // The key pointer borrows name's buffer and is used only inside this call, while name is
    // alive.
    const char* key = name.c_str();
    if (const bool* flag = std::get_if<bool>(&value)) {
        store().setBoolForKey(key, *flag);
    } else if (const int* number = std::get_if<int>(&value)) {
        store().setIntegerForKey(key, *number);
    } else if (const float* fraction = std::get_if<float>(&value)) {
        store().setFloatForKey(key, *fraction);
    } else {
        // Text is the only alternative left after bool, int and float, so it is read as a
        // std::string.
        store().setStringForKey(key, std::get<std::string>(value));
    }
}
