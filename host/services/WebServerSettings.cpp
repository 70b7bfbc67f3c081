/*
 * Reads and checks the web server address. The value starts as kDefaultWebServerAddress, and each
 * "address" line of the file, then the environment variable, replaces it only if
 * acceptWebServerAddress takes it. An accepted later line overrides an earlier one, and the
 * variable, applied last, overrides the file. A rejected value is logged and keeps the previous
 * address.
 */
#include "host/services/WebServerSettings.h"

#include "engine/foundation/Log.h"
#include "host/services/StoreFile.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

constexpr const char* kAddressKey = "address";
constexpr const char* kAcceptedSchemes[] = {"http://", "https://"};

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool acceptWebServerAddress(const std::string& text, std::string& address) {
    std::size_t hostStart = std::string::npos;
    for (const char* scheme : kAcceptedSchemes) {
        if (startsWithIgnoringCase(text, scheme)) {
            hostStart = std::strlen(scheme);
        }
    }
    if (hostStart == std::string::npos) {
        return false;
    }
    // The whole text is checked, scheme included: any byte 0..32 (space included) or 127 rejects
    // it, while bytes 128 and above pass.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f) {
            return false;
        }
    }
    std::string trimmedAddress = text;
    while (trimmedAddress.size() > hostStart && trimmedAddress.back() == '/') {
        trimmedAddress.pop_back();
    }
    const bool hasHost = trimmedAddress.size() > hostStart && trimmedAddress.find_first_of("/?#", hostStart) != hostStart;
    if (!hasHost) {
        return false;
    }
    // `address` is written only here, so every rejection leaves the caller's value intact.
    address = trimmedAddress;
    return true;
}

std::string readWebServerAddress(const std::string& path) {
    std::string address = kDefaultWebServerAddress;
    std::string contents;
    std::string error;
    if (readWholeFile(path, contents, error)) {
        for (const SettingLine& line : settingLines(contents)) {
            if (line.key != kAddressKey || !acceptWebServerAddress(line.value, address)) {
                engine::logError("Web server: %s line %d is not \"address = http(s)://HOST...\"; ignored", path.c_str(),
                                 line.lineNumber);
            }
        }
    } else if (!error.empty()) {
        // Only a read error that carries text is logged; otherwise the default is kept without a
        // message.
        engine::logError("Web server: cannot read %s (%s); using %s", path.c_str(), error.c_str(), address.c_str());
    }
    if (const char* value = std::getenv(kWebServerSettingVariable)) {
        if (!acceptWebServerAddress(trimmed(value), address)) {
            engine::logError("Web server: %s=%s is not an http or https address; using %s", kWebServerSettingVariable,
                             value, address.c_str());
        }
    }
    return address;
}

} // namespace host
