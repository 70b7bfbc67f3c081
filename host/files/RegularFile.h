#pragma once
// RegularFile: reading a whole file the program keeps (the saved values, the stand-ins' files and
// their settings) without ever blocking on it or swallowing more than such a file can hold.
//
// What it does not do on Linux: no locks, no memory mapping; the file is read in one pass.

#include <cstddef>
#include <functional>
#include <string>

namespace host {

/// Largest file of the program's own that is read: far above any real record or settings file,
/// and low enough that an edited file with a huge value cannot take the program's memory with it.
/// The saved values, which a rewrite may make larger, have a limit of their own.
constexpr std::size_t kLargestKeptFileBytes = 4u << 20;

enum class FileReadOutcome {
    Read,           // `contents` holds the whole file
    Missing,        // no file there, or not even the folder: nothing to read, which is no error
    NotRegularFile, // a FIFO, a device or a socket: refused without reading
    TooLarge,       // more than the limit
    Failed,         // opening or reading failed, or a folder is there; `error` holds errno
};

/// Reads the whole regular file at `path` into `contents` when it holds at most `maxBytes`. The
/// file is opened without blocking and its kind checked on the open descriptor, so a FIFO or a
/// link to a device is refused at once. `contents` is left as it was unless the outcome is Read.
FileReadOutcome readRegularFile(const std::string& path, std::size_t maxBytes, std::string& contents, int& error);

/// The same reading, a piece at a time: `take` gets each piece of the file in order, so that a
/// file is read in little memory however long it is. With the outcome Failed, the pieces before
/// the failure have been taken; with TooLarge, none may have been.
FileReadOutcome readRegularFileInPieces(const std::string& path, std::size_t maxBytes,
                                        const std::function<void(const char* bytes, std::size_t size)>& take,
                                        int& error);

/// A few words for a log line on why a file was not read ("not a regular file", "larger than
/// 4194304 bytes", or the system's text of `error`).
std::string describeFileRead(FileReadOutcome outcome, std::size_t maxBytes, int error);

} // namespace host
