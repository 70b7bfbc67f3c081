#pragma once
// SystemText: what the engine hands the platform's system-font text: the text decoded and
// marked by the engine's own string rules (where a line may break), and the way to the game's
// own font files through the file search.

#include "host/text/SystemFont.h"
#include "host/text/TextLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The UTF-8 text as the layout's characters: white space other than the no-break spaces marked
/// as a place to break after, CJK characters as places to break around. False, with
/// `characters` untouched, for text that is not valid UTF-8.
bool systemTextCharacters(const std::string& utf8, std::vector<host::TextCharacter>& characters);

/// The system font for `name` at the size, the game's own font files found through the file
/// search; nothing when no font opens.
std::optional<host::SystemFont> openSystemFont(const std::string& name, int pixelSize);

} // namespace engine
