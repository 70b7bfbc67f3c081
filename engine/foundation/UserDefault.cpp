#include "engine/foundation/UserDefault.h"

#include "engine/foundation/Log.h"
#include "engine/platform/DefaultsStore.h"
#include "engine/platform/PlatformFolders.h"
#include "host/files/AtomicFile.h"
#include "host/files/RegularFile.h"

#include <tinyxml2.h>

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

constexpr const char* kLegacyXMLFileName = "UserDefault.xml";

// A legacy value's text in the kind the caller reads it as: only the exact text "true" is a
// true boolean, numbers read as the C library's atoi and atof read them (an integer too long for
// 64 bits held at the nearest limit, where atoi's result would be undefined).
Value fromLegacyText(const char* text, Value::Type kind) {
    switch (kind) {
    case Value::Type::BOOLEAN:
        return Value(std::strcmp(text, "true") == 0);
    case Value::Type::INTEGER:
        return Value(Value(text).asInt64());
    case Value::Type::FLOAT:
        return Value(static_cast<float>(std::atof(text)));
    case Value::Type::DOUBLE:
        return Value(std::atof(text));
    default:
        return Value(text);
    }
}

} // namespace

UserDefault* UserDefault::s_instance = nullptr;
std::string UserDefault::s_legacyXMLFilePath;
bool UserDefault::s_legacyXMLFilePathInitialized = false;
bool UserDefault::s_reportedLegacyUnreadable = false;
bool UserDefault::s_reportedLegacyTooLarge = false;

UserDefault* UserDefault::getInstance() {
    initLegacyXMLFilePath();
    if (!s_instance) s_instance = new UserDefault();
    return s_instance;
}

void UserDefault::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
    // The next instance reads the caches folder as it is set then.
    s_legacyXMLFilePathInitialized = false;
    s_reportedLegacyUnreadable = false;
    s_reportedLegacyTooLarge = false;
}

const std::string& UserDefault::getLegacyXMLFilePath() {
    initLegacyXMLFilePath();
    return s_legacyXMLFilePath;
}

void UserDefault::initLegacyXMLFilePath() {
    if (s_legacyXMLFilePathInitialized) return;
    s_legacyXMLFilePath = cachesFolder() + kLegacyXMLFileName;
    s_legacyXMLFilePathInitialized = true;
}

bool UserDefault::readLegacyXMLFile(std::string& text) {
    const std::string& path = getLegacyXMLFilePath();
    int error = 0;
    // Never a plain open: a FIFO there would hold the start for good, a link to a device would
    // never end.
    const host::FileReadOutcome outcome = host::readRegularFile(path, kLargestSavedValuesFileBytes, text, error);
    if (outcome == host::FileReadOutcome::Missing) return false;
    if (outcome != host::FileReadOutcome::Read || text.empty()) {
        if (!s_reportedLegacyUnreadable) {
            const std::string reason = outcome == host::FileReadOutcome::Read
                                           ? "empty"
                                           : host::describeFileRead(outcome, kLargestSavedValuesFileBytes, error);
            logError("UserDefault: can not read xml file %s (%s)", path.c_str(), reason.c_str());
            s_reportedLegacyUnreadable = true;
        }
        return false;
    }
    return true;
}

tinyxml2::XMLElement* UserDefault::findLegacyXMLNode(const char* key, tinyxml2::XMLDocument** document) {
    *document = nullptr;
    std::string text;
    if (!key || !readLegacyXMLFile(text)) return nullptr;

    const std::string& path = getLegacyXMLFilePath();
    auto* candidate = new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE);
    candidate->Parse(text.data(), text.size());
    tinyxml2::XMLElement* root = candidate->RootElement();
    if (!root) {
        logError("UserDefault: read root node error in %s", path.c_str());
        delete candidate;
        return nullptr;
    }
    if (!root->FirstChildElement()) {
        // Every key has moved to the defaults store: the file has done its work.
        std::remove(path.c_str());
        delete candidate;
        return nullptr;
    }
    for (tinyxml2::XMLElement* element = root->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        if (std::strcmp(element->Value(), key) == 0) {
            *document = candidate;
            return element;
        }
    }
    delete candidate;
    return nullptr;
}

void UserDefault::deleteLegacyXMLNode(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* element) {
    if (element) {
        element->Parent()->DeleteChild(element);
        // Replaced whole, never rewritten in place: a crash or a full disk midway would cut the
        // file short and lose every value not yet moved.
        tinyxml2::XMLPrinter printer;
        document->Print(&printer);
        const std::string& path = getLegacyXMLFilePath();
        const std::size_t size = static_cast<std::size_t>(printer.CStrSize() - 1);
        int error = 0;
        if (size > kLargestSavedValuesFileBytes) {
            // The next start would not read it. The file keeps the element; the defaults store
            // answers for the key first.
            if (!s_reportedLegacyTooLarge) {
                logError("UserDefault: not saving xml file %s: %zu bytes is more than the %zu a start reads; it stays "
                         "as it is",
                         path.c_str(), size, kLargestSavedValuesFileBytes);
                s_reportedLegacyTooLarge = true;
            }
        } else if (!host::writeFileAtomically(path, printer.CStr(), size, error)) {
            logError("UserDefault: can not save xml file %s (%s)", path.c_str(), std::strerror(error));
        }
    }
    delete document;
}

void UserDefault::dropLegacyXMLNodeOnceStored(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* element) {
    if (DefaultsStore::standard()->synchronize()) {
        reportedLegacyKept_ = false;
        deleteLegacyXMLNode(document, element);
        return;
    }
    if (!reportedLegacyKept_) {
        logError("UserDefault: values stay in %s until the defaults store can save them", getLegacyXMLFilePath().c_str());
        reportedLegacyKept_ = true;
    }
    delete document;
}

Value UserDefault::readValue(const char* key, Value::Type kind) {
    assert(key && "UserDefault: null key");
    if (!key) return Value();

    DefaultsStore* store = DefaultsStore::standard();
    tinyxml2::XMLDocument* document = nullptr;
    if (tinyxml2::XMLElement* element = findLegacyXMLNode(key, &document)) {
        const tinyxml2::XMLNode* child = element->FirstChild();
        if (!child) {
            deleteLegacyXMLNode(document, element);
            return store->objectForKey(key);
        }
        // A key in both places was stored after the legacy file was last read (a write the
        // legacy file could not yet give up): the store's value is the later one.
        Value value = store->objectForKey(key);
        if (value.getType() == Value::Type::NONE) {
            value = fromLegacyText(child->Value(), kind);
            store->setObjectForKey(key, value);
        }
        dropLegacyXMLNodeOnceStored(document, element);
        return value;
    }
    return store->objectForKey(key);
}

void UserDefault::writeValue(const char* key, const Value& value) {
    assert(key && "UserDefault: null key");
    if (!key) return;

    DefaultsStore::standard()->setObjectForKey(key, value);
    tinyxml2::XMLDocument* document = nullptr;
    if (tinyxml2::XMLElement* element = findLegacyXMLNode(key, &document)) {
        dropLegacyXMLNodeOnceStored(document, element);
    }
}

bool UserDefault::getBoolForKey(const char* key) { return getBoolForKey(key, false); }

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const Value value = readValue(key, Value::Type::BOOLEAN);
    return value.getType() == Value::Type::NONE ? defaultValue : value.asBool();
}

int UserDefault::getIntegerForKey(const char* key) { return getIntegerForKey(key, 0); }

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const Value value = readValue(key, Value::Type::INTEGER);
    return value.getType() == Value::Type::NONE ? defaultValue : value.asInt();
}

float UserDefault::getFloatForKey(const char* key) { return getFloatForKey(key, 0.0f); }

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    const Value value = readValue(key, Value::Type::FLOAT);
    return value.getType() == Value::Type::NONE ? defaultValue : value.asFloat();
}

double UserDefault::getDoubleForKey(const char* key) { return getDoubleForKey(key, 0.0); }

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    const Value value = readValue(key, Value::Type::DOUBLE);
    return value.getType() == Value::Type::NONE ? defaultValue : value.asDouble();
}

std::string UserDefault::getStringForKey(const char* key) { return getStringForKey(key, ""); }

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    const Value value = readValue(key, Value::Type::STRING);
    return value.getType() == Value::Type::NONE ? defaultValue : value.asString();
}

void UserDefault::setBoolForKey(const char* key, bool value) { writeValue(key, Value(value)); }

void UserDefault::setIntegerForKey(const char* key, int value) { writeValue(key, Value(value)); }

void UserDefault::setFloatForKey(const char* key, float value) { writeValue(key, Value(value)); }

void UserDefault::setDoubleForKey(const char* key, double value) { writeValue(key, Value(value)); }

void UserDefault::setStringForKey(const char* key, const std::string& value) { writeValue(key, Value(value)); }

void UserDefault::flush() { DefaultsStore::standard()->synchronize(); }

} // namespace engine
