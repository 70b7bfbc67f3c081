#pragma once
// UserDefault: the game's persistent named values (settings and career), kept by the platform's
// defaults store, with a one-time move of values out of the old "UserDefault.xml" file.

#include "engine/foundation/Value.h"

#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace engine {

/// The singleton the game reads and writes its saved values through. Each value read or written
/// that still lies in the legacy XML file is taken out of it (and the file deleted once empty);
/// every other operation goes straight to the platform's defaults store.
class UserDefault {
public:
    /// Works out the legacy file's path, creates the singleton on first use and returns it.
    static UserDefault* getInstance();
    /// Deletes the singleton; the next getInstance makes a new one and works out the legacy path
    /// again from the caches folder as it is set then. Nothing stored is lost.
    static void destroyInstance();

    // Keys are UTF-8 text and must not be null. A missing key reads as the default (false, 0 or
    // the empty text in the one-argument forms). Reading a value of another kind converts it: a
    // boolean reads as 1 or 0, a number read as an integer is truncated. An integer reader gets a
    // number beyond the int's range (another writer's, or an edited save's) held at the nearest
    // limit, and NaN as 0; the number itself stays in the save until a set replaces it.

    bool getBoolForKey(const char* key);
    bool getBoolForKey(const char* key, bool defaultValue);
    int getIntegerForKey(const char* key);
    int getIntegerForKey(const char* key, int defaultValue);
    float getFloatForKey(const char* key);
    float getFloatForKey(const char* key, float defaultValue);
    double getDoubleForKey(const char* key);
    double getDoubleForKey(const char* key, double defaultValue);
    std::string getStringForKey(const char* key);
    std::string getStringForKey(const char* key, const std::string& defaultValue);

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    /// Writes every value set so far to the disk now. Without it they go there together when
    /// the frame ends, when the program enters the background and when it exits.
    void flush();

    /// The legacy file: the caches folder followed by "UserDefault.xml".
    static const std::string& getLegacyXMLFilePath();

private:
    UserDefault() = default;
    ~UserDefault() = default;
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    static void initLegacyXMLFilePath();
    /// The legacy file's text; false, with one log line until the next instance, when there is
    /// none or it cannot be read (empty, not a regular file, too large).
    static bool readLegacyXMLFile(std::string& text);
    /// The legacy element for the key, with `document` set to its owner; null (and `document`
    /// null) when the file is absent, unreadable or has no such element.
    static tinyxml2::XMLElement* findLegacyXMLNode(const char* key, tinyxml2::XMLDocument** document);
    /// Removes the element from its document, saves the file and deletes the document. A file
    /// larger than a start reads is not saved (said once until the next instance): the old one
    /// keeps the element, and the defaults store, which has the value by then, answers first.
    static void deleteLegacyXMLNode(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* element);
    /// Writes the defaults store and, once it has the key on the disk, removes the element as
    /// above; otherwise the legacy file keeps it (said once per failure streak). Deletes the
    /// document either way.
    void dropLegacyXMLNodeOnceStored(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* element);
    /// The key's value, moved out of the legacy file first (converted to `kind`) when it is
    /// still there; NONE when neither holds it.
    Value readValue(const char* key, Value::Type kind);
    /// Stores the value, then drops the key from the legacy file.
    void writeValue(const char* key, const Value& value);

    bool reportedLegacyKept_ = false;

    static UserDefault* s_instance;
    static std::string s_legacyXMLFilePath;
    static bool s_legacyXMLFilePathInitialized;
    static bool s_reportedLegacyUnreadable;
    static bool s_reportedLegacyTooLarge;
};

} // namespace engine
