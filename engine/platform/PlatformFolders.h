#pragma once
// Where the program's resources lie and where it may keep its own files on this desktop.
//
// Not on Linux: there is no application bundle, no sandbox and no per-app Documents or Caches
// folder given by the system. The folders are plain directories chosen by environment settings
// and the XDG conventions; nothing here creates them, and nothing stops other programs using them.

#include <string>

namespace engine {

/// The read-only resources: TURNKICK_RESOURCES when set, else the folder "resources" beside the
/// running program. Every folder here is absolute (a relative setting is taken from the working
/// folder) and ends in "/".
std::string resourceFolder();

/// The per-user folder for files the program writes (saved values, written property lists):
/// TURNKICK_DATA_DIR when set, else $XDG_DATA_HOME/turnkick/, else ~/.local/share/turnkick/.
std::string dataFolder();

/// The per-user folder for files that may be thrown away (and that older versions kept there):
/// TURNKICK_CACHE_DIR when set, else $XDG_CACHE_HOME/turnkick/, else ~/.cache/turnkick/.
std::string cachesFolder();

} // namespace engine
