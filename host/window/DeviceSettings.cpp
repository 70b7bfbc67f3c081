#include "host/window/DeviceSettings.h"

#include <cstdlib>

namespace host {

namespace {
// The environment variables that carry the user's language, in the order gettext reads them.
constexpr const char* kLanguageVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
constexpr const char* kFallbackLanguage = "en";
} // namespace

DeviceSettings& deviceSettings() {
    static DeviceSettings settings = [] {
        DeviceSettings initial;
        initial.preferredLanguage = preferredLanguageFromEnvironment();
        return initial;
    }();
    return settings;
}

std::string preferredLanguageFromEnvironment() {
    for (const char* name : kLanguageVariables) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        // LANGUAGE is a list of preferences ("ko:en"); the first is the preferred one.
        std::string identifier = value;
        identifier = identifier.substr(0, identifier.find(':'));
        if (identifier.empty()) {
            continue;
        }
        if (identifier == "C" || identifier == "POSIX" || identifier.compare(0, 2, "C.") == 0) {
            return kFallbackLanguage;
        }
        return identifier;
    }
    return kFallbackLanguage;
}

std::string languageCodeOf(const std::string& localeIdentifier) {
    return localeIdentifier.substr(0, localeIdentifier.find_first_of("_-.@"));
}

} // namespace host
