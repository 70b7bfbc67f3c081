#pragma once
// Font lookup: which font files may draw a system-font name, and which file draws a character
// that the chosen font lacks.
//
// What it does not do on Linux: there is no system font catalogue keyed by the phone's font
// names. A name that is not one of the game's own font files goes to fontconfig as a family,
// which answers with its closest match (its usual substitutes for names like "Helvetica"), so
// an unknown name still draws, in fontconfig's default face. Nothing here opens a font.

#include <functional>
#include <string>
#include <vector>

namespace host {

/// Finds one of the game's resources by its name ("fonts/x.ttf"): its full path, or the empty
/// text when there is none. The engine's file search hands it in.
using ResourceFinder = std::function<std::string(const std::string& resourceName)>;

/// One face of a font file (collections such as .ttc hold several).
struct FontFile {
    std::string path;
    int faceIndex = 0;

    bool empty() const { return path.empty(); }
};

/// The files to try for a font name, best first: the game's own font whose file name (without
/// folder and extension) is the name's stem, found by `findResource`, either as named or under
/// "fonts/"; then fontconfig's match for the stem as a family; then its match for "sans-serif"
/// (fontconfig's answers are remembered for the process). Empty only when neither the resources
/// nor fontconfig know any font.
std::vector<FontFile> fontFileCandidates(const std::string& name, const ResourceFinder& findResource);

/// A scalable face that has a glyph for the code point, through fontconfig's coverage tables;
/// empty when no installed font has it. Answers are remembered for the process.
FontFile findFallbackFontFile(char32_t codePoint);

} // namespace host
