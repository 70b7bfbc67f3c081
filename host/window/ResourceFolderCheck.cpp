/*
 * Stats the folder, then opens its manifest for reading, and returns the first reason that fails
 * or an empty string.
 */
#include "host/window/ResourceFolderCheck.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

std::string resourceFolderProblem(const std::string& folder) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISDIR(status.st_mode)) {
        return "not a folder";
    }
    // Joins with exactly one slash: "res" and "res/" both give "res/manifest.txt".
    const std::string manifest = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + kResourceManifestName;
    std::FILE* file = std::fopen(manifest.c_str(), "rb");
    if (file == nullptr) {
        return std::string("no ") + kResourceManifestName + ": " + std::strerror(errno);
    }
    std::fclose(file);
    return "";
}

} // namespace host
