#include "host/files/AtomicFile.h"

#include "engine/foundation/Log.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace host {

namespace {

// The permissions of a file the program writes for its user: readable by others, as a plain
// fopen would leave it under the usual umask (mkstemp's own 0600 would be a surprise).
constexpr mode_t kWrittenFileMode = 0644;

// A temporary file is the target's name, this, and the six letters or digits mkstemp chooses.
constexpr const char* kTemporarySuffix = ".tmp-";
constexpr const char* kTemporaryPattern = "XXXXXX";
constexpr std::size_t kTemporaryLetters = 6;

// How long a temporary must lie unchanged before it counts as cut off: far longer than any write
// lasts. The kernel may stamp a file a moment past the second time() reads, so no rule here may
// hinge on the current second.
constexpr time_t kStaleAfterSeconds = 60;

bool writeAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool isTemporaryName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kTemporaryLetters || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size, int& error) {
    std::string temporary = path + kTemporarySuffix + kTemporaryPattern;
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok = writeAll(fd, static_cast<const unsigned char*>(bytes), size) &&
              fchmod(fd, kWrittenFileMode) == 0 && fsync(fd) == 0;
    error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) unlink(temporary.c_str());
    return ok;
}

bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size) {
    int error = 0;
    if (writeFileAtomically(path, bytes, size, error)) return true;
    engine::logError("AtomicFile: cannot write %s (%s)", path.c_str(), std::strerror(error));
    return false;
}

int removeStaleTemporaryFiles(const std::string& path) {
    const time_t newestStale = time(nullptr) - kStaleAfterSeconds;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + kTemporarySuffix;
    DIR* listing = opendir(folder.c_str());
    if (!listing) return 0;
    int removed = 0;
    while (const dirent* entry = readdir(listing)) {
        if (!isTemporaryName(entry->d_name, prefix)) continue;
        struct stat info {};
        if (fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_mtime <= newestStale && unlinkat(dirfd(listing), entry->d_name, 0) == 0) {
            ++removed;
        }
    }
    closedir(listing);
    return removed;
}

} // namespace host
