#pragma once
// TextLayout: a text broken into lines that fit a width, with each glyph's place on its line,
// measured in pixels with the system font.
//
// What it does not do on Linux: no shaping (ligatures, kerning pairs, combining marks and
// right-to-left scripts draw as separate characters in text order), no hyphenation and no
// rules against a line starting with closing punctuation. Lines break after white space and
// on either side of a CJK character; a word wider than the line breaks between characters.

#include "host/text/SystemFont.h"

#include <string>
#include <vector>

namespace host {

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

/// Lays out UTF-8 text, starting a new line at each "\n" and wherever the next character would
/// pass `maxWidth` pixels. False, with `layout` untouched, for text that is not valid UTF-8.
bool layoutText(const std::string& utf8, const SystemFont& font, float maxWidth, TextLayout& layout);

} // namespace host
