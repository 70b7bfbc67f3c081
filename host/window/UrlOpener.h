#pragma once
// UrlOpener: opens a web address in the user's browser, as the phone's application object does.
//
// What it does not do on Linux: only http and https addresses are opened, never through a shell:
// "xdg-open" is started with the address as its one argument and is not waited for, so the
// answer is whether it could be started, not whether a browser showed the page.

#include <functional>
#include <string>
#include <vector>

namespace host {

/// True when the address is http or https (the scheme compared without case) and the opener
/// started; false, with one log line, for any other address or when it cannot be started.
bool openURL(const std::string& url);

/// Replaces how the opener is started: the function receives the whole argument list (program
/// first) and answers whether it started. Tests record the list; an empty function restores the
/// real start.
void setUrlLauncher(std::function<bool(const std::vector<std::string>& arguments)> launcher);

} // namespace host
