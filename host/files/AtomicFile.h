#pragma once
// AtomicFile: replacing a file's whole contents so that a crash or a full disk never leaves a
// broken file, as the phone's atomic writes do (the saved values, written files, captured
// frames).
//
// What it does not do on Linux: no file protection classes and no backup exclusion flags.

#include <cstddef>
#include <string>

namespace host {

/// Writes `size` bytes to a temporary file beside `path`, flushes it to the disk and renames it
/// over `path`: afterwards the file holds either its old contents or the new ones, never a part.
/// The folder must exist. Returns false, leaving the old file and no temporary behind, with
/// `error` set to the errno of the step that failed. Logs nothing: a caller that tries again
/// decides how often to say so.
bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size, int& error);

/// The same, logging one line when it fails.
bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size);

/// Deletes the temporary files that writes to `path` left behind when the process died between
/// making one and renaming it. Only regular files named as those writes name them, and unchanged
/// for a minute, are touched: a younger one may be another program's write in progress (a second
/// copy of the game on the same data folder). Returns how many were deleted.
int removeStaleTemporaryFiles(const std::string& path);

} // namespace host
