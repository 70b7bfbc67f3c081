#include "host/window/UrlOpener.h"

#include "engine/foundation/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>
#include <utility>

extern char** environ;

namespace host {

namespace {
constexpr const char* kOpener = "xdg-open";
constexpr const char* kAllowedSchemes[] = {"http", "https"};

std::function<bool(const std::vector<std::string>&)>& urlLauncher() {
    static std::function<bool(const std::vector<std::string>&)> launcher;
    return launcher;
}

bool hasAllowedScheme(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* allowed : kAllowedSchemes) {
        if (scheme == allowed) {
            return true;
        }
    }
    return false;
}

// Starts the program found on PATH with exactly these arguments; no shell sees them.
bool spawnDetached(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    // The opener may wait for the browser it starts; reap it off the main thread so the game
    // neither blocks nor leaves a zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}
} // namespace

bool openURL(const std::string& url) {
    if (!hasAllowedScheme(url)) {
        engine::logError("UrlOpener: refused to open \"%s\": only http and https addresses are opened", url.c_str());
        return false;
    }
    const std::vector<std::string> arguments = {kOpener, url};
    const bool started = urlLauncher() ? urlLauncher()(arguments) : spawnDetached(arguments);
    if (!started) {
        engine::logError("UrlOpener: could not start %s for \"%s\"", kOpener, url.c_str());
    }
    return started;
}

void setUrlLauncher(std::function<bool(const std::vector<std::string>& arguments)> launcher) {
    urlLauncher() = std::move(launcher);
}

} // namespace host
