#pragma once
// FaceCache: the FreeType faces that system-font text is drawn with, opened once per file, face
// and pixel size and kept for the process.
//
// What it does not do on Linux: no font is ever closed before the process ends (a game uses a
// handful of fonts at a handful of sizes), and faces are not shared with the engine's own
// TrueType labels, which open their files themselves.

#include "host/text/FontLookup.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace host {

/// The library the cached faces belong to; null when FreeType could not start. Main thread only.
FT_Library systemFontLibrary();

/// The face sized to `pixelSize` pixels per em; null (remembered, logged once) when the file
/// cannot be opened as a scalable font or the size is not positive. Main thread only.
FT_Face openFace(const FontFile& file, int pixelSize);

} // namespace host
