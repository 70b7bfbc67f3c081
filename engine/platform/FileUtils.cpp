/*
 * Resolves resource names to file paths and reads files whole, through one lazily created
 * FileUtilsLinux instance. fullPathForFilename maps a name through the lookup dictionary, then
 * tries each search path with each resolution folder in turn and caches the first path that
 * exists. The read methods load that path with readRegularFile into malloc'd buffers.
 * setFilenameLookupDictionary, setSearchPaths and setSearchResolutionsOrder clear the cache first,
 * because cached answers depend on all three. Zip entries are read separately, whole, and only
 * when intact.
 */
#include "engine/platform/FileUtils.h"

#include "engine/foundation/Log.h"
#include "engine/platform/FileUtilsLinux.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace engine {

// The one shared instance, made by the first getInstance and deleted by destroyInstance.
FileUtils* FileUtils::instance_ = nullptr;

namespace {

// Kept at file scope rather than in the instance, so the setting outlives destroyInstance and a
// later getInstance.
bool missingFileNotify = true;

// Longest entry name the zip directory is asked for; longer names are cut in the answer only.
constexpr std::size_t kZipEntryNameCapacity = 260;
// Open descriptors the tree walk of removeDirectory may hold at once.
constexpr int kRemoveWalkDescriptors = 64;
// Largest piece handed to one zip read, whose length and result are ints.
constexpr std::size_t kZipReadChunk = 1u << 30;

// Appends '/' only to a non-empty path without one, so "" stays "" and "hd" becomes "hd/".
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Reads the whole of a regular file into a malloc'd buffer with `spare` bytes left after the
// content. Anything else (a folder, a pipe, a device) reads as nothing: it has no size to trust,
// and opening it without blocking keeps a pipe from stalling the caller.
unsigned char* readRegularFile(const std::string& path, std::size_t spare, std::size_t* size) {
    *size = 0;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    // The type and size come from the descriptor actually opened, not from a second lookup of the
    // name.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    // The size is taken once; a file that grows meanwhile is read only up to this length.
    const std::size_t length = static_cast<std::size_t>(info.st_size);
    // One byte more than asked, so that an empty file never makes a zero-byte allocation.
    auto* buffer = static_cast<unsigned char*>(std::malloc(length + spare + 1));
    if (!buffer) {
        logError("FileUtils: no memory to read %zu bytes of %s", length, path.c_str());
        close(fd);
        return nullptr;
    }
    std::size_t total = 0;
    // A read that returns 0 early or fails ends the loop, and the size reported is what was read,
    // not the stat length; EINTR retries the read.
    while (total < length) {
        const ssize_t got = read(fd, buffer + total, length - total);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        total += static_cast<std::size_t>(got);
    }
    close(fd);
    *size = total;
    return buffer;
}

// Called by nftw for each entry; a non-zero result stops the walk and becomes nftw's result.
int removeWalkEntry(const char* path, const struct stat*, int, struct FTW*) {
    const int result = std::remove(path);
    if (result != 0) logError("Fail to remove: %s ", path);
    return result;
}

// Reads the entry opened in the archive and closes it. The bytes count only when there are as
// many as the archive declares and their checksum matches: a damaged archive gives nothing.
unsigned char* readOpenZipEntry(unzFile zip, const std::string& zipPath, const std::string& name, std::size_t declared,
                                ssize_t* size) {
    // At least one byte, so an empty entry still gets a non-null buffer to return.
    auto* buffer = static_cast<unsigned char*>(std::malloc(std::max<std::size_t>(declared, 1)));
    if (!buffer) {
        unzCloseCurrentFile(zip);
        return nullptr;
    }
    std::size_t total = 0;
    while (total < declared) {
        // Example: a 3 GiB entry is read as three 1 GiB pieces, each fitting unzReadCurrentFile's
        // unsigned length and int result.
        const auto chunk = static_cast<unsigned>(std::min(declared - total, kZipReadChunk));
        const int got = unzReadCurrentFile(zip, buffer + total, chunk);
        // 0 ends the entry and a negative value is an error; either leaves total short, which the
        // check below turns into failure.
        if (got <= 0) break;
        total += static_cast<std::size_t>(got);
    }
    // The close result is kept because minizip reports a checksum mismatch when the entry is
    // closed.
    const int closed = unzCloseCurrentFile(zip);
    if (total != declared || closed != UNZ_OK) {
        logError("FileUtils: entry %s of %s is damaged (%zu of %zu bytes read, close result %d)", name.c_str(),
                 zipPath.c_str(), total, declared, closed);
        std::free(buffer);
        return nullptr;
    }
    *size = static_cast<ssize_t>(declared);
    return buffer;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    if (!instance_) {
        // With nothrow new, an allocation failure makes getInstance return null instead of
        // throwing.
        instance_ = new (std::nothrow) FileUtilsLinux();
        // An instance whose init fails is deleted, so the next call starts over.
        if (instance_ && !instance_->init()) {
            delete instance_;
            instance_ = nullptr;
        }
    }
    return instance_;
}

void FileUtils::destroyInstance() {
    delete instance_;
    instance_ = nullptr;
}

FileUtils::FileUtils() = default;

FileUtils::~FileUtils() = default;

bool FileUtils::init() {
    // The resource root becomes the only search path and the name's own folder ("") the only
    // resolution.
    searchPathArray_.push_back(defaultResRootPath_);
    searchResolutionsOrderArray_.push_back("");
    return true;
}

void FileUtils::purgeCachedEntries() { fullPathCache_.clear(); }

// ---- Reading whole files ----

std::string FileUtils::getStringFromFile(const std::string& filename) {
    if (filename.empty()) return "";
    std::size_t size = 0;
    // The one spare byte holds the terminator written below, even for an empty file.
    unsigned char* bytes = readRegularFile(fullPathForFilename(filename), 1, &size);
    if (!bytes) return "";
    bytes[size] = 0;
    // The text ends at the first zero byte, as a C string would.
    std::string text(reinterpret_cast<const char*>(bytes));
    std::free(bytes);
    return text;
}

Data FileUtils::getDataFromFile(const std::string& filename) {
    Data data;
    if (filename.empty()) return data;
    std::size_t size = 0;
    unsigned char* bytes = readRegularFile(fullPathForFilename(filename), 0, &size);
    // Covers both a failed read (null) and an empty file; both give an empty Data.
    if (size == 0) {
        std::free(bytes);
        return data;
    }
    data.fastSet(bytes, static_cast<ssize_t>(size));
    return data;
}

// The mode argument is not used; size may be null, and a failed read gives null with a size of 0.
unsigned char* FileUtils::getFileData(const std::string& filename, const char*, ssize_t* size) {
    std::size_t length = 0;
    unsigned char* bytes = readRegularFile(fullPathForFilename(filename), 0, &length);
    if (size) *size = static_cast<ssize_t>(length);
    return bytes;
}

unsigned char* FileUtils::getFileDataFromZip(const std::string& zipFilePath, const std::string& filename,
                                             ssize_t* size) {
    ssize_t ignored = 0;
    // A null size is pointed at a local so the code below can always write through it.
    if (!size) size = &ignored;
    *size = 0;
    if (zipFilePath.empty()) return nullptr;
    unzFile zip = unzOpen(zipFilePath.c_str());
    if (!zip) return nullptr;

    unsigned char* bytes = nullptr;
    unz_file_info64 info{};
    char entryName[kZipEntryNameCapacity];
    constexpr int kCaseSensitive = 1;
    // Locating, reading the entry info and opening must all succeed before any byte is read.
    if (unzLocateFile(zip, filename.c_str(), kCaseSensitive) == UNZ_OK &&
        unzGetCurrentFileInfo64(zip, &info, entryName, sizeof entryName, nullptr, 0, nullptr, 0) == UNZ_OK &&
        unzOpenCurrentFile(zip) == UNZ_OK) {
        // An entry larger than ssize_t can hold could not be reported through size, so it is
        // closed unread and null is returned.
        if (info.uncompressed_size > static_cast<ZPOS64_T>(SSIZE_MAX)) {
            unzCloseCurrentFile(zip);
        } else {
            const auto declared = static_cast<std::size_t>(info.uncompressed_size);
            bytes = readOpenZipEntry(zip, zipFilePath, filename, declared, size);
        }
    }
    // The archive is closed on every path once unzOpen succeeded.
    unzClose(zip);
    return bytes;
}

// ---- Paths ----

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    // Absolute names skip the search and the cache, and come back even when no file exists there.
    if (isAbsolutePath(filename)) return filename;
    if (const auto cached = fullPathCache_.find(filename); cached != fullPathCache_.end()) return cached->second;

    // Search paths are the outer loop and resolutions the inner one: with paths "/dl/" and "/res/"
    // and resolutions "hd/" and "", the name "ui/b.png" tries /dl/ui/hd/b.png, /dl/ui/b.png,
    // /res/ui/hd/b.png and /res/ui/b.png. The cache key is the name as asked, before the lookup
    // dictionary renames it.
    const std::string newFilename = getNewFilename(filename);
    for (const std::string& searchPath : searchPathArray_) {
        for (const std::string& resolution : searchResolutionsOrderArray_) {
            std::string fullPath = getPathForFilename(newFilename, resolution, searchPath);
            if (!fullPath.empty()) {
                fullPathCache_.emplace(filename, fullPath);
                return fullPath;
            }
        }
    }
    // Misses are not cached: the file may appear later (a download, a written file).
    return "";
}

std::string FileUtils::searchFullPathForFilename(const std::string& filename) const {
    if (isAbsolutePath(filename)) return filename;
    std::string path = fullPathForFilename(filename);
    // A result identical to the relative name itself counts as not found.
    return path == filename ? "" : path;
}

std::string FileUtils::getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                          const std::string& searchPath) const {
    const std::size_t slash = filename.find_last_of('/');
    // The folder part keeps its trailing '/', so the resolution folder goes between it and the
    // file name.
    const std::string directoryPart = slash == std::string::npos ? "" : filename.substr(0, slash + 1);
    const std::string filePart = slash == std::string::npos ? filename : filename.substr(slash + 1);
    return getFullPathForDirectoryAndFilename(searchPath + directoryPart + resolutionDirectory, filePart);
}

std::string FileUtils::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                          const std::string& filename) const {
    const std::string path = withSlash(directory) + filename;
    return isFileExistInternal(path) ? path : "";
}

std::string FileUtils::getNewFilename(const std::string& filename) const {
    const auto entry = filenameLookupDict_.find(filename);
    return entry == filenameLookupDict_.end() ? filename : entry->second.asString();
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile) {
    // Example: relativeFile "maps/a.tmx" and filename "t.png" give "maps/t.png". With no '/' in
    // relativeFile, npos plus 1 wraps to 0 and the mapped name stands alone.
    return relativeFile.substr(0, relativeFile.rfind('/') + 1) + getNewFilename(filename);
}

void FileUtils::setFilenameLookupDictionary(const ValueMap& filenameLookupDict) {
    // Cached paths were found through the old renames, so they are dropped first.
    fullPathCache_.clear();
    filenameLookupDict_ = filenameLookupDict;
}

void FileUtils::loadFilenameLookupDictionaryFromFile(const std::string& filename) {
    const std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty()) return;
    const ValueMap dict = getValueMapFromFile(fullPath);
    const auto metadata = dict.find("metadata");
    if (metadata == dict.end() || metadata->second.getType() != Value::Type::MAP) return;
    const ValueMap& metadataMap = metadata->second.asValueMap();
    const auto version = metadataMap.find("version");
    constexpr int kSupportedVersion = 1;
    // The file is used only when metadata.version is 1 and filenames is a map; otherwise the
    // current dictionary stays.
    if (version == metadataMap.end() || version->second.asInt() != kSupportedVersion) return;
    const auto filenames = dict.find("filenames");
    if (filenames == dict.end() || filenames->second.getType() != Value::Type::MAP) return;
    setFilenameLookupDictionary(filenames->second.asValueMap());
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder) {
    fullPathCache_.clear();
    searchResolutionsOrderArray_.clear();
    bool hasEmpty = false;
    for (const std::string& order : searchResolutionsOrder) {
        // An empty entry stays empty through withSlash, and its presence means the name's own
        // folder already sits where the caller put it.
        hasEmpty = hasEmpty || order.empty();
        searchResolutionsOrderArray_.push_back(withSlash(order));
    }
    // The name's own folder is always tried, last.
    if (!hasEmpty) searchResolutionsOrderArray_.push_back("");
}

// Unlike setSearchResolutionsOrder, this leaves fullPathCache_ as it is, so names already resolved
// keep their cached paths.
void FileUtils::addSearchResolutionsOrder(const std::string& order, bool front) {
    const std::string directory = withSlash(order);
    if (front) {
        searchResolutionsOrderArray_.insert(searchResolutionsOrderArray_.begin(), directory);
    } else {
        searchResolutionsOrderArray_.push_back(directory);
    }
}

const std::vector<std::string>& FileUtils::getSearchResolutionsOrder() const { return searchResolutionsOrderArray_; }

void FileUtils::setSearchPaths(const std::vector<std::string>& searchPaths) {
    fullPathCache_.clear();
    searchPathArray_.clear();
    bool hasDefaultRoot = false;
    for (const std::string& searchPath : searchPaths) {
        // A relative entry is placed under the resource root, so "dlc" becomes the root followed
        // by "dlc/"; an absolute one is kept as it is, with a '/' added.
        const std::string path = withSlash(isAbsolutePath(searchPath) ? searchPath : defaultResRootPath_ + searchPath);
        // Passing the resource root keeps it at the caller's position instead of appending it
        // again at the end.
        hasDefaultRoot = hasDefaultRoot || path == defaultResRootPath_;
        searchPathArray_.push_back(path);
    }
    // The resources themselves stay reachable, after every path the caller chose.
    if (!hasDefaultRoot) searchPathArray_.push_back(defaultResRootPath_);
}

const std::vector<std::string>& FileUtils::getSearchPaths() const { return searchPathArray_; }

void FileUtils::setWritablePath(const std::string& writablePath) { writablePath_ = writablePath; }

void FileUtils::setMissingFileNotify(bool notify) { missingFileNotify = notify; }

bool FileUtils::isMissingFileNotify() const { return missingFileNotify; }

// ---- Property lists ----

ValueMap FileUtils::getValueMapFromFile(const std::string&) { return ValueMap(); }

ValueMap FileUtils::getValueMapFromData(const char*, int) { return ValueMap(); }

// The base class gives empty maps and vectors for property lists and reports every write as
// failed.
bool FileUtils::writeToFile(const ValueMap&, const std::string&) { return false; }

ValueVector FileUtils::getValueVectorFromFile(const std::string&) { return ValueVector(); }

// ---- The file system ----

bool FileUtils::isFileExist(const std::string& filename) const {
    // A relative name goes through the search paths, so true means some search path and resolution
    // folder holds it.
    if (isAbsolutePath(filename)) return isFileExistInternal(filename);
    return !searchFullPathForFilename(filename).empty();
}

bool FileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path.front() == '/'; }

bool FileUtils::isDirectoryExistInternal(const std::string& dirPath) const {
    struct stat info {};
    return stat(dirPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    if (isAbsolutePath(dirPath)) return isDirectoryExistInternal(dirPath);
    // Folders share fullPathCache_ with files, so a name cached as a file path is tested here as a
    // folder.
    if (const auto cached = fullPathCache_.find(dirPath); cached != fullPathCache_.end()) {
        return isDirectoryExistInternal(cached->second);
    }
    for (const std::string& searchPath : searchPathArray_) {
        for (const std::string& resolution : searchResolutionsOrderArray_) {
            // The parts are joined as given, search path then name then resolution: "maps/" under
            // "/res/" with "hd/" tests "/res/maps/hd/".
            const std::string candidate = searchPath + dirPath + resolution;
            if (isDirectoryExistInternal(candidate)) {
                fullPathCache_.emplace(dirPath, candidate);
                return true;
            }
        }
    }
    return false;
}

bool FileUtils::createDirectory(const std::string& dirPath) {
    if (isDirectoryExist(dirPath)) return true;

    // Each component keeps its separator, so joining them rebuilds the path one level at a time.
    std::vector<std::string> components;
    // Example: "a/b/c" splits into "a/", "b/" and "c", and the loop below tries "a/", "a/b/" and
    // "a/b/c"; '\\' splits too.
    std::size_t start = 0;
    for (std::size_t i = 0; i < dirPath.size(); ++i) {
        if (dirPath[i] == '/' || dirPath[i] == '\\') {
            components.push_back(dirPath.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < dirPath.size()) components.push_back(dirPath.substr(start));

    std::string prefix;
    for (const std::string& component : components) {
        prefix += component;
        // A level that opens as a folder is skipped; anything else goes to mkdir.
        if (DIR* existing = opendir(prefix.c_str())) {
            closedir(existing);
            continue;
        }
        constexpr mode_t kFolderMode = 0777;
        // EEXIST is accepted, for a level made between the two calls; any other error stops here
        // and leaves the levels already made in place.
        if (mkdir(prefix.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool FileUtils::removeDirectory(const std::string& dirPath) {
    // Only a path ending in '/' is removed; an empty path goes on to nftw.
    if (!dirPath.empty() && dirPath.back() != '/') return false;
    // FTW_DEPTH removes the contents before their folder, and FTW_PHYS removes symbolic links
    // themselves rather than following them; the walk stops at the first entry that cannot be
    // removed.
    return nftw(dirPath.c_str(), removeWalkEntry, kRemoveWalkDescriptors, FTW_DEPTH | FTW_PHYS) == 0;
}

bool FileUtils::removeFile(const std::string& filepath) { return std::remove(filepath.c_str()) == 0; }

bool FileUtils::renameFile(const std::string& path, const std::string& oldname, const std::string& name) {
    // path is joined with no separator, so it must end with '/' for both names to lie inside it.
    return std::rename((path + oldname).c_str(), (path + name).c_str()) == 0;
}

long FileUtils::getFileSize(const std::string& filepath) {
    std::string fullPath = filepath;
    if (!isAbsolutePath(filepath)) {
        fullPath = searchFullPathForFilename(filepath);
        // A relative name that is not found gives 0, while a failed stat on a found or absolute
        // path gives -1.
        if (fullPath.empty()) return 0;
    }
    struct stat info {};
    if (stat(fullPath.c_str(), &info) != 0) return -1;
    return static_cast<long>(info.st_size);
}

} // namespace engine
