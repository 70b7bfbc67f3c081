#pragma once
// WebServerSettings: the address of the game's web server, whose what's-new page the title's
// more-games button shows.
//
// The settings file (in the data folder) holds one line "address = URL"; '#' starts a comment.
// The environment variable TURNKICK_WEB_SERVER, set to an address, wins over the file for one
// run. Only http and https addresses with a host are taken; a final '/' is dropped, so pages are
// named by appending their path ("/popup/whatsnew.html").
//
// What it does not do on Linux: no server is asked anything; the address is only shown and
// handed to the browser.

#include <string>

namespace host {

/// The file's name in the data folder.
constexpr const char* kWebServerSettingsFileName = "WebServerSettings.txt";
/// The environment variable that overrides the file for one run.
constexpr const char* kWebServerSettingVariable = "TURNKICK_WEB_SERVER";
/// The address without a setting: a name reserved never to resolve, so nothing is reached.
constexpr const char* kDefaultWebServerAddress = "https://news.turnkick.invalid";

/// The address from the file at `path` (a missing file keeps the default), then from
/// TURNKICK_WEB_SERVER. A value that is not an http or https address, or a line that is not
/// "address = ...", is logged in one line and ignored.
std::string readWebServerAddress(const std::string& path);

/// The address without its final '/'s when it is http or https with a host and no spaces or
/// control characters; false, leaving `address` unchanged, for anything else.
bool acceptWebServerAddress(const std::string& text, std::string& address);

} // namespace host
