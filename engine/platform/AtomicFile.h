#pragma once
// Replacing a file's whole contents so that a crash or a full disk never leaves a broken file.

#include <cstddef>
#include <string>

namespace engine {

/// Writes `size` bytes to a temporary file beside `path`, flushes it to the disk and renames it
/// over `path`: afterwards the file holds either its old contents or the new ones, never a part.
/// The folder must exist. Returns false, leaving the old file and no temporary behind, and logs
/// one line when any step fails.
bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size);

} // namespace engine
