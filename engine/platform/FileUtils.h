#pragma once
// FileUtils: turns resource names into full paths through search paths, resolution folders and
// a lookup dictionary, and reads, writes and manages the files behind them.

#include "engine/foundation/Data.h"
#include "engine/foundation/Value.h"

#include <sys/types.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// The one place where the engine finds and reads files. There is one instance (the platform's
/// subclass), made on first use by getInstance. Paths that end in "/" name folders.
///
/// Threads: everything belongs to the main thread, except that any thread may read a file by
/// its absolute path (getDataFromFile, getStringFromFile, fullPathForFilename of an absolute
/// name), which touches neither the lists nor the cache.
class FileUtils {
public:
    /// The instance, created on first use; null only when its initialisation failed.
    static FileUtils* getInstance();
    static void destroyInstance();

    virtual ~FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    /// Forgets every name found so far, so the next look-ups search again.
    virtual void purgeCachedEntries();

    // Reading whole files. Only regular files are read; anything else reads as nothing.
    /// The file's text up to its first zero byte; "" when it is missing, unreadable or empty.
    virtual std::string getStringFromFile(const std::string& filename);
    /// The file's bytes; Data::Null when it is missing, unreadable or empty.
    virtual Data getDataFromFile(const std::string& filename);
    /// The file's bytes in a malloc'd buffer the caller frees, `*size` set to their count; null
    /// (size 0) when the file cannot be opened. The file is only read, whatever `mode` says.
    virtual unsigned char* getFileData(const std::string& filename, const char* mode, ssize_t* size);
    /// One entry of a zip archive (names compared case-sensitively) in a malloc'd buffer the
    /// caller frees; null (size 0) on any failure, including an entry whose bytes do not match
    /// the size or checksum the archive declares.
    virtual unsigned char* getFileDataFromZip(const std::string& zipFilePath, const std::string& filename,
                                              ssize_t* size);

    // Paths.
    /// The full path of a resource name: absolute names come back unchanged; others go through
    /// the lookup dictionary and are searched in every search path (outer) and resolution
    /// folder (inner); the first hit is cached under the name as asked. "" when not found.
    virtual std::string fullPathForFilename(const std::string& filename) const;
    /// Reads a property list whose "metadata" dictionary has "version" 1 and makes its
    /// "filenames" dictionary the lookup dictionary; any other file leaves it as it was.
    virtual void loadFilenameLookupDictionaryFromFile(const std::string& filename);
    /// Replaces the name -> name-to-search-for dictionary and empties the full-path cache.
    virtual void setFilenameLookupDictionary(const ValueMap& filenameLookupDict);
    /// `filename` (through the lookup dictionary) in the folder of `relativeFile`.
    virtual std::string fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile);
    /// Replaces the resolution folders; an empty one is kept last when none was given. Empties the cache.
    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    /// Adds one resolution folder at the front or the back. Keeps the cache, so names found
    /// before keep their earlier result.
    virtual void addSearchResolutionsOrder(const std::string& order, bool front = false);
    virtual const std::vector<std::string>& getSearchResolutionsOrder() const;
    /// Replaces the search paths; relative ones are taken under the default root, and the
    /// default root is kept last when none named it. Empties the cache.
    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    virtual const std::vector<std::string>& getSearchPaths() const;
    /// Name as asked -> full path, for every name found since the cache was last emptied.
    const std::unordered_map<std::string, std::string>& getFullPathCache() const { return fullPathCache_; }
    /// The folder for files the program writes, ending in "/".
    virtual std::string getWritablePath() const = 0;
    /// Overrides the writable folder; the string is kept exactly as given.
    virtual void setWritablePath(const std::string& writablePath);
    /// A process-wide flag kept for callers that ask; nothing acts on it.
    virtual void setMissingFileNotify(bool notify);
    virtual bool isMissingFileNotify() const;

    // Property lists. The base knows no format: it gives empty containers and false.
    virtual ValueMap getValueMapFromFile(const std::string& filename);
    virtual ValueMap getValueMapFromData(const char* filedata, int filesize);
    /// Writes the map as a property list at `fullPath` (as given, not searched); true only
    /// when the file was written.
    virtual bool writeToFile(const ValueMap& dict, const std::string& fullPath);
    virtual ValueVector getValueVectorFromFile(const std::string& filename);

    // The file system.
    virtual bool isFileExist(const std::string& filename) const;
    /// True when the path starts with "/".
    virtual bool isAbsolutePath(const std::string& path) const;
    /// Relative paths are tried under every search path and resolution folder (the hit is cached).
    virtual bool isDirectoryExist(const std::string& dirPath) const;
    /// Creates the folder and every missing folder above it; true when it exists afterwards.
    virtual bool createDirectory(const std::string& dirPath);
    /// Removes the folder with everything in it; the path must end in "/".
    virtual bool removeDirectory(const std::string& dirPath);
    virtual bool removeFile(const std::string& filepath);
    /// Renames `path` + `oldname` to `path` + `name`: no separator is put between them.
    virtual bool renameFile(const std::string& path, const std::string& oldname, const std::string& name);
    /// The size in bytes; -1 when the file cannot be examined.
    virtual long getFileSize(const std::string& filepath);

protected:
    FileUtils();

    /// Puts the default root path in the search paths and the empty folder in the resolutions.
    virtual bool init();
    /// The lookup dictionary's entry for the name, or the name itself.
    virtual std::string getNewFilename(const std::string& filename) const;
    /// Whether a full path (or a name under the platform's resource folder) exists.
    virtual bool isFileExistInternal(const std::string& filename) const = 0;
    virtual bool isDirectoryExistInternal(const std::string& dirPath) const;
    /// The name's folder part with the search path in front and the resolution folder after,
    /// handed to getFullPathForDirectoryAndFilename with the name's file part.
    virtual std::string getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                           const std::string& searchPath) const;
    /// The full path of `filename` inside `directory` when it exists, else "".
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                           const std::string& filename) const;
    /// An absolute name unchanged; otherwise its full path, or "" when it was not found.
    virtual std::string searchFullPathForFilename(const std::string& filename) const;

    ValueMap filenameLookupDict_;
    std::vector<std::string> searchResolutionsOrderArray_;
    std::vector<std::string> searchPathArray_;
    /// Prefix of relative search paths and the search path that is always present.
    std::string defaultResRootPath_;
    /// Name as asked -> full path found; folders found by isDirectoryExist are kept here too.
    /// Mutable because look-ups that answer from the file system fill it.
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
    /// Empty: the platform's default folder.
    std::string writablePath_;

private:
    static FileUtils* instance_;
};

} // namespace engine
