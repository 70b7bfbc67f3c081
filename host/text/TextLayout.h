#pragma once
// TextLayout: a text broken into lines that fit a width, with each glyph's place on its line,
// measured in pixels with the system font.
//
// What it does not do on Linux: no shaping (ligatures, kerning pairs, combining marks and
// right-to-left scripts draw as separate characters in text order), no hyphenation and no
// rules against a line starting with closing punctuation. Lines break after white space and
// on either side of a CJK character, as the caller marks them; a word wider than the line
// breaks between characters.

#include "host/text/SystemFont.h"

#include <vector>

namespace host {

/// One character of the text, with what the caller's text rules say of it.
struct TextCharacter {
    char32_t codePoint = 0;
    /// White space that a line may break after (a no-break space is not).
    bool breakingSpace = false;
    /// A character of a script written without spaces (Chinese, Japanese, Korean): a line may
    /// break on either side of it.
    bool breaksAround = false;
};

/// A glyph with ink; white space and control characters only move the pen and have none.
struct PlacedGlyph {
    SystemFont::Glyph glyph;
    float x = 0;  // pen position from the line's left edge, pixels
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;   // advance of the line; white space at a wrap does not count
    float ascent = 0;  // top of the line to its baseline
    float height = 0;  // top of the line to the top of the next
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // of the widest line
    float height = 0;  // of all lines
};

/// Lays out the text, starting a new line at each "\n" and wherever the next character would
/// pass `maxWidth` pixels. Other control characters take no room.
TextLayout layoutText(const std::vector<TextCharacter>& text, const SystemFont& font, float maxWidth);

} // namespace host
