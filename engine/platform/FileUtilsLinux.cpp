/*
 * Implements the Linux side of FileUtils. Relative names are checked and joined under the resource
 * folder captured at construction. Property lists are parsed from the bytes getDataFromFile
 * returns for the searched full path, and maps are serialised in memory and then written through
 * one atomic file replacement. Existence checks here are a plain stat of the joined path.
 */
#include "engine/platform/FileUtilsLinux.h"

#include "engine/platform/PlatformFolders.h"
#include "engine/platform/PropertyList.h"
#include "host/files/AtomicFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// True whenever stat succeeds, so a folder counts as existing just as a file does. A path whose
// parent cannot be searched reads as missing.
bool pathExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

} // namespace

FileUtilsLinux::FileUtilsLinux() : resourceFolder_(resourceFolder()) {}

FileUtilsLinux::~FileUtilsLinux() = default;

std::string FileUtilsLinux::getWritablePath() const {
    if (!writablePath_.empty()) return writablePath_;
    // Callers write straight into this folder, as into a folder the system always provides;
    // when it cannot be made, their write fails and says so.
    const std::string folder = dataFolder();
    // Any error from create_directories is dropped, and the folder string is returned whether or
    // not it now exists.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

ValueMap FileUtilsLinux::getValueMapFromFile(const std::string& filename) {
    // A name that is not found gives an empty full path, which getDataFromFile reads as
    // Data::Null. The parser then gets its bytes with size 0.
    const Data data = getDataFromFile(fullPathForFilename(filename));
    return readPropertyListMap(reinterpret_cast<const char*>(data.getBytes()),
                               static_cast<std::size_t>(data.getSize()));
}

ValueMap FileUtilsLinux::getValueMapFromData(const char* filedata, int filesize) {
    // Null or non-positive sizes stop here, before the int is cast to size_t, where a negative
    // value would become a huge length.
    if (!filedata || filesize <= 0) return ValueMap();
    return readPropertyListMap(filedata, static_cast<std::size_t>(filesize));
}

bool FileUtilsLinux::writeToFile(const ValueMap& dict, const std::string& fullPath) {
    const std::string text = writePropertyList(dict);
    return host::writeFileAtomically(fullPath, text.data(), text.size());
}

ValueVector FileUtilsLinux::getValueVectorFromFile(const std::string& filename) {
    const Data data = getDataFromFile(fullPathForFilename(filename));
    return readPropertyListVector(reinterpret_cast<const char*>(data.getBytes()),
                                  static_cast<std::size_t>(data.getSize()));
}

bool FileUtilsLinux::isFileExistInternal(const std::string& filename) const {
    if (filename.empty()) return false;
    // Example: with resourceFolder_ "/opt/game/res/" and the name "img/a.png", the stat is on
    // "/opt/game/res/img/a.png". No separator is inserted, so the folder must end in "/".
    return pathExists(isAbsolutePath(filename) ? filename : resourceFolder_ + filename);
}

std::string FileUtilsLinux::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                               const std::string& filename) const {
    // Search paths always end in "/", so an absolute folder is joined to the name as it is.
    if (isAbsolutePath(directory)) {
        const std::string candidate = directory + filename;
        return pathExists(candidate) ? candidate : "";
    }
    // Without this check an empty name would make the candidate the folder itself, which stat
    // would accept.
    if (filename.empty()) return "";
    std::string candidate = resourceFolder_ + directory;
    // Example: directory "hd" and name "a.png" give resourceFolder_ + "hd/a.png". A directory
    // already ending in "/", or an empty one, gets no extra separator.
    if (!directory.empty() && directory.back() != '/') candidate += '/';
    candidate += filename;
    return pathExists(candidate) ? candidate : "";
}

} // namespace engine
