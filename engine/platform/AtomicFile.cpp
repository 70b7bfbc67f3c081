#include "engine/platform/AtomicFile.h"

#include "engine/foundation/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// The permissions of a file the program writes for its user: readable by others, as a plain
// fopen would leave it under the usual umask (mkstemp's own 0600 would be a surprise).
constexpr mode_t kWrittenFileMode = 0644;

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

} // namespace

bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size) {
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        log("AtomicFile: cannot create a temporary file for %s (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, static_cast<const unsigned char*>(bytes), size) &&
              fchmod(fd, kWrittenFileMode) == 0 && fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (ok) return true;

    unlink(temporary.c_str());
    log("AtomicFile: cannot write %s (%s)", path.c_str(), std::strerror(error));
    return false;
}

} // namespace engine
