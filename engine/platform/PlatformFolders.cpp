#include "engine/platform/PlatformFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

constexpr const char* kAppFolderName = "turnkick/";
constexpr std::size_t kPathBufferSize = 4096;

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Full paths found under these folders are used as absolute names later (an absolute name is
// never searched again), so a relative setting is taken from the working folder now.
std::string absoluteFolder(const std::string& path) {
    if (!path.empty() && path.front() == '/') return withSlash(path);
    std::vector<char> buffer(kPathBufferSize);
    if (!getcwd(buffer.data(), buffer.size())) return withSlash(path);
    return withSlash(buffer.data()) + withSlash(path);
}

// An unset and an empty variable mean the same: use the default.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeFolder() {
    std::string home = environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    }
    return withSlash(home);
}

// Follows the XDG rule that a relative base folder is invalid and is ignored.
std::string userFolder(const char* overrideName, const char* xdgName, const char* homeRelative) {
    const std::string chosen = environment(overrideName);
    if (!chosen.empty()) return absoluteFolder(chosen);
    const std::string xdg = environment(xdgName);
    if (!xdg.empty() && xdg.front() == '/') return withSlash(xdg) + kAppFolderName;
    return absoluteFolder(homeFolder() + homeRelative + kAppFolderName);
}

std::string programFolder() {
    std::vector<char> buffer(kPathBufferSize);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return absoluteFolder("");
    const std::string program(buffer.data(), static_cast<std::size_t>(length));
    return program.substr(0, program.find_last_of('/') + 1);
}

} // namespace

std::string resourceFolder() {
    const std::string chosen = environment("TURNKICK_RESOURCES");
    if (!chosen.empty()) return absoluteFolder(chosen);
    return programFolder() + "resources/";
}

std::string dataFolder() { return userFolder("TURNKICK_DATA_DIR", "XDG_DATA_HOME", ".local/share/"); }

std::string cachesFolder() { return userFolder("TURNKICK_CACHE_DIR", "XDG_CACHE_HOME", ".cache/"); }

} // namespace engine
