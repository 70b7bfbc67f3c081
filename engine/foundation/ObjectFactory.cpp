/*
 * Keeps one lazily created registry that maps type names to creator callbacks. Static TypeEntry
 * objects register copies of themselves as they are constructed, and createObject later looks a
 * name up and calls that entry's creator.
 */
#include "engine/foundation/ObjectFactory.h"

#include "engine/foundation/Log.h"

#include <new>

namespace engine {

namespace {
// Constant-initialised, so registrations from static initialisers that run before this
// file's own dynamic initialisation still find a valid (null) pointer.
ObjectFactory* sharedFactory = nullptr;
} // namespace

ObjectFactory::TypeEntry::TypeEntry(const std::string& typeName, Creator creator)
    : typeName(typeName), creator(creator) {
    // getInstance returns null when its nothrow allocation failed, and the entry is then not
    // registered.
    if (ObjectFactory* factory = ObjectFactory::getInstance()) {
        factory->registerType(*this);
    }
}

ObjectFactory::TypeEntry::~TypeEntry() {
    typeName.clear();
    creator = nullptr;
    creatorFunction = nullptr;
}

ObjectFactory* ObjectFactory::getInstance() {
    if (sharedFactory == nullptr) {
        // With nothrow, a failed allocation gives null instead of throwing during static
        // initialisation.
        sharedFactory = new (std::nothrow) ObjectFactory();
    }
    return sharedFactory;
}

ObjectFactory::ObjectFactory() {
    typeMap_.max_load_factor(1.0f);
}

ObjectFactory::~ObjectFactory() = default;

void ObjectFactory::registerType(const TypeEntry& entry) {
    // emplace does nothing when the name is already present, so the first registration wins.
    typeMap_.emplace(entry.typeName, entry);
}

Ref* ObjectFactory::createObject(const std::string& typeName) const {
    const auto found = typeMap_.find(typeName);
    if (found == typeMap_.end()) {
        logError("ObjectFactory: no type registered under the name \"%s\"", typeName.c_str());
        return nullptr;
    }
    const TypeEntry& entry = found->second;
    // The plain function pointer is preferred; the std::function is used only when the pointer is
    // null, and an entry with neither gives null.
    if (entry.creator != nullptr) {
        return entry.creator();
    }
    return entry.creatorFunction ? entry.creatorFunction() : nullptr;
}

} // namespace engine
