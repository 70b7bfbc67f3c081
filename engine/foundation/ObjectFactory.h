#pragma once
// ObjectFactory: the registry that maps a class name to a function creating an instance of it.

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class Ref;

class ObjectFactory {
public:
    /// Makes a new object (autoreleased, like every created object) or returns null.
    using Creator = Ref* (*)();
    using CreatorFunction = std::function<Ref*()>;

    /// One registration. A class registers itself at program start-up with a static TypeEntry,
    /// whose constructor hands a copy of it to the factory.
    struct TypeEntry {
        TypeEntry() = default;
        TypeEntry(const std::string& typeName, Creator creator);
        ~TypeEntry();
        TypeEntry(const TypeEntry&) = default;
        TypeEntry& operator=(const TypeEntry&) = default;

        std::string typeName;
        Creator creator = nullptr;
        CreatorFunction creatorFunction;
    };

    /// Creates the factory, with no registrations, on the first call (safe from static
    /// initialisers of any translation unit).
    static ObjectFactory* getInstance();
    virtual ~ObjectFactory();

    /// Keeps a copy of the entry under its name; a name registered before keeps its first entry.
    void registerType(const TypeEntry& entry);
    /// A new object of the registered type, or null when the name is not registered.
    Ref* createObject(const std::string& typeName) const;

private:
    ObjectFactory();
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;

    std::unordered_map<std::string, TypeEntry> typeMap_;
};

} // namespace engine
