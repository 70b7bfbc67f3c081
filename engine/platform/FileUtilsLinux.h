#pragma once
// FileUtilsLinux: the file-access object on this desktop, finding relative names in the resource
// folder and reading and writing property lists in their XML form.
//
// Not on Linux: there is no application bundle and no Documents folder. The resource folder
// and the writable folder are plain folders (see PlatformFolders.h); binary property lists are
// not read.

#include "engine/platform/FileUtils.h"

namespace engine {

/// The instance FileUtils::getInstance makes. The resource folder is taken once, at construction.
class FileUtilsLinux : public FileUtils {
public:
    FileUtilsLinux();
    ~FileUtilsLinux() override;

    /// The folder set with setWritablePath, else the user's data folder, created when missing.
    std::string getWritablePath() const override;

    // Property lists: missing, unreadable or malformed files give empty containers, as does a
    // root of the other kind. Entries of kinds a Value cannot hold (dates, data) are left out.
    ValueMap getValueMapFromFile(const std::string& filename) override;
    ValueMap getValueMapFromData(const char* filedata, int filesize) override;
    /// Replaces the file atomically; values with no property-list form (NONE, BYTE and
    /// INT_KEY_MAP) are left out, and FLOATs are stored as reals, which read back as DOUBLEs.
    bool writeToFile(const ValueMap& dict, const std::string& fullPath) override;
    ValueVector getValueVectorFromFile(const std::string& filename) override;

protected:
    /// Absolute paths as they are; other paths under the resource folder.
    bool isFileExistInternal(const std::string& filename) const override;
    /// An absolute directory is joined to the name as it is; any other is taken under the
    /// resource folder.
    std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                   const std::string& filename) const override;

private:
    std::string resourceFolder_;
};

} // namespace engine
