#include "host/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace host {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileReadOutcome readRegularFileInPieces(const std::string& path, std::size_t maxBytes,
                                        const std::function<void(const char* bytes, std::size_t size)>& take,
                                        int& error) {
    error = 0;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        error = errno;
        return error == ENOENT || error == ENOTDIR ? FileReadOutcome::Missing : FileReadOutcome::Failed;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        error = errno;
        return FileReadOutcome::Failed;
    }
    if (S_ISDIR(info.st_mode)) {
        // Said as the system says it: a folder where a file belongs is the user's to sort out.
        error = EISDIR;
        return FileReadOutcome::Failed;
    }
    if (!S_ISREG(info.st_mode)) return FileReadOutcome::NotRegularFile;
    if (static_cast<std::size_t>(info.st_size) > maxBytes) return FileReadOutcome::TooLarge;

    // Read to the end rather than to the stated size, but never past the limit: the file may
    // grow while it is read.
    std::size_t total = 0;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = errno;
            return FileReadOutcome::Failed;
        }
        if (got == 0) return FileReadOutcome::Read;
        total += static_cast<std::size_t>(got);
        if (total > maxBytes) return FileReadOutcome::TooLarge;
        take(buffer, static_cast<std::size_t>(got));
    }
}

FileReadOutcome readRegularFile(const std::string& path, std::size_t maxBytes, std::string& contents, int& error) {
    std::string bytes;
    const FileReadOutcome outcome = readRegularFileInPieces(
        path, maxBytes, [&bytes](const char* piece, std::size_t size) { bytes.append(piece, size); }, error);
    if (outcome == FileReadOutcome::Read) contents = std::move(bytes);
    return outcome;
}

std::string describeFileRead(FileReadOutcome outcome, std::size_t maxBytes, int error) {
    switch (outcome) {
    case FileReadOutcome::Read: return "read";
    case FileReadOutcome::Missing: return "no such file";
    case FileReadOutcome::NotRegularFile: return "not a regular file";
    case FileReadOutcome::TooLarge: return "larger than " + std::to_string(maxBytes) + " bytes";
    case FileReadOutcome::Failed: break;
    }
    return std::strerror(error);
}

} // namespace host
