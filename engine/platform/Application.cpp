/*
 * Registers the one Application in a file-level pointer on construction and clears it on
 * destruction only while it is still the registered one. run calls the launch hook and starts the
 * director caller's main loop only when the hook succeeds. Language queries read the device's
 * preferred language on each call: getCurrentLanguage maps its code through a fixed table, and
 * getCurrentLanguageCode copies at most two characters into a static buffer.
 */
#include "engine/platform/Application.h"

#include "engine/platform/DirectorCaller.h"
#include "host/window/DeviceSettings.h"
#include "host/window/UrlOpener.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
Application* sharedApplication = nullptr;

// Two letters and the terminator; the text handed out by getCurrentLanguageCode.
char languageCodeBuffer[3] = {0, 0, 0};

struct LanguageCode {
    const char* code;
    LanguageType language;
};
// Compared in this order; the first match wins.
constexpr LanguageCode kLanguageCodes[] = {
    {"zh", LanguageType::CHINESE},   {"en", LanguageType::ENGLISH},    {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},   {"de", LanguageType::GERMAN},     {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},     {"ru", LanguageType::RUSSIAN},    {"ko", LanguageType::KOREAN},
    {"ja", LanguageType::JAPANESE},  {"hu", LanguageType::HUNGARIAN},  {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},    {"nb", LanguageType::NORWEGIAN},  {"pl", LanguageType::POLISH},
    {"tr", LanguageType::TURKISH},   {"uk", LanguageType::UKRAINIAN},  {"ro", LanguageType::ROMANIAN},
    {"bg", LanguageType::BULGARIAN},
};

std::string preferredLanguageCode() {
    return host::languageCodeOf(host::deviceSettings().preferredLanguage);
}
} // namespace

LanguageType languageTypeForCode(const std::string& languageCode) {
    // Linear search; e.g. "pt" matches the twelfth entry, while "EN" or "pt-BR" matches none and
    // falls back to ENGLISH.
    for (const LanguageCode& entry : kLanguageCodes) {
        if (languageCode == entry.code) {
            return entry.language;
        }
    }
    return LanguageType::ENGLISH;
}

Application::Application() {
    sharedApplication = this;
}

Application::~Application() {
    // A later instance may have taken the registration; only the registered one clears it, so
    // destroying an older instance leaves the newer one reachable.
    if (sharedApplication == this) {
        sharedApplication = nullptr;
    }
}

Application* Application::getInstance() {
    return sharedApplication;
}

int Application::run() {
    if (applicationDidFinishLaunching()) {
        DirectorCaller::sharedDirectorCaller()->startMainLoop();
    }
    return 0;
}

void Application::setAnimationInterval(double seconds) {
    DirectorCaller::sharedDirectorCaller()->setAnimationInterval(seconds);
}

LanguageType Application::getCurrentLanguage() {
    return languageTypeForCode(preferredLanguageCode());
}

const char* Application::getCurrentLanguageCode() {
    const std::string code = preferredLanguageCode();
    // A three-letter code does not fit: its first two letters are returned.
    const std::size_t length = std::min(code.size(), sizeof(languageCodeBuffer) - 1);
    std::memcpy(languageCodeBuffer, code.data(), length);
    languageCodeBuffer[length] = '\0';
    // Points at the shared static buffer, so the next call overwrites the text an earlier caller
    // holds.
    return languageCodeBuffer;
}

ApplicationProtocol::Platform Application::getTargetPlatform() {
    return host::deviceSettings().idiom == host::DeviceIdiom::PAD ? Platform::OS_IPAD : Platform::OS_IPHONE;
}

bool Application::openURL(const std::string& url) {
    return host::openURL(url);
}

} // namespace engine
