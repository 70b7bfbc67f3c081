#include "host/text/TextLayout.h"

#include <algorithm>

#include FT_ADVANCES_H

namespace host {

namespace {

// Advances are fractional; this slack keeps a line that measured exactly the box's width from
// wrapping on a rounding difference.
constexpr float kWidthSlack = 1.0f / 64.0f;
// Unhinted advances, in 16.16 pixels: the layout places glyphs at fractional positions.
constexpr FT_Int32 kAdvanceLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

struct Character {
    SystemFont::Glyph glyph;
    float advance = 0;
    bool space = false;        // white space: no ink, and a line may break after it
    bool breakBefore = false;  // a line may start here
};

/// The face's line metrics in pixels.
struct LineMetrics {
    float ascent = 0;
    float descent = 0;
    float gap = 0;

    void include(FT_Face face) {
        const FT_Size_Metrics& metrics = face->size->metrics;
        const float faceAscent = static_cast<float>(metrics.ascender) / 64.0f;
        const float faceDescent = static_cast<float>(-metrics.descender) / 64.0f;
        const float faceHeight = static_cast<float>(metrics.height) / 64.0f;
        ascent = std::max(ascent, faceAscent);
        descent = std::max(descent, faceDescent);
        gap = std::max(gap, faceHeight - faceAscent - faceDescent);
    }
};

bool isControl(char32_t codePoint) {
    return codePoint < 0x20 || codePoint == 0x7F;
}

float advanceOf(const SystemFont::Glyph& glyph) {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(glyph.face, glyph.index, kAdvanceLoadFlags, &advance) != 0) {
        return 0;
    }
    return static_cast<float>(advance) / 65536.0f;
}

/// The characters of one paragraph (text between line feeds), control characters left out.
std::vector<Character> shapeParagraph(const std::vector<TextCharacter>& text, std::size_t begin, std::size_t end,
                                      const SystemFont& font) {
    std::vector<Character> characters;
    bool previousBreaksAround = false;
    for (std::size_t i = begin; i < end; ++i) {
        const TextCharacter& source = text[i];
        if (isControl(source.codePoint)) {
            continue;
        }
        Character character;
        character.glyph = font.glyphFor(source.codePoint);
        character.advance = advanceOf(character.glyph);
        character.space = source.breakingSpace;
        // A line never starts with white space: that stays at the end of the line before.
        character.breakBefore = !characters.empty() && !character.space &&
                                (characters.back().space || source.breaksAround || previousBreaksAround);
        characters.push_back(character);
        previousBreaksAround = source.breaksAround;
    }
    return characters;
}

/// Where the line starting at `begin` ends: the last break opportunity before the character
/// that would pass the width, or that character itself when the line has none.
std::size_t lineEnd(const std::vector<Character>& characters, std::size_t begin, float maxWidth) {
    float pen = 0;
    std::size_t lastBreak = begin;
    for (std::size_t i = begin; i < characters.size(); ++i) {
        const Character& character = characters[i];
        if (i > begin && character.breakBefore) {
            lastBreak = i;
        }
        // White space may hang past the edge; it is where the line breaks.
        if (i > begin && !character.space && pen + character.advance > maxWidth + kWidthSlack) {
            return lastBreak > begin ? lastBreak : i;
        }
        pen += character.advance;
    }
    return characters.size();
}

TextLine makeLine(const std::vector<Character>& characters, std::size_t begin, std::size_t end, bool wrapped,
                  FT_Face primary) {
    TextLine line;
    LineMetrics metrics;
    metrics.include(primary);
    float pen = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const Character& character = characters[i];
        if (character.glyph.face != primary) {
            metrics.include(character.glyph.face);
        }
        if (!character.space) {
            line.glyphs.push_back(PlacedGlyph{character.glyph, pen});
        }
        pen += character.advance;
        if (!character.space || !wrapped) {
            line.width = pen;
        }
    }
    line.ascent = metrics.ascent;
    line.height = metrics.ascent + metrics.descent + metrics.gap;
    return line;
}

} // namespace

TextLayout layoutText(const std::vector<TextCharacter>& text, const SystemFont& font, float maxWidth) {
    TextLayout result;
    std::size_t paragraphBegin = 0;
    while (paragraphBegin <= text.size()) {
        std::size_t paragraphEnd = paragraphBegin;
        while (paragraphEnd < text.size() && text[paragraphEnd].codePoint != U'\n') {
            ++paragraphEnd;
        }
        const std::vector<Character> characters = shapeParagraph(text, paragraphBegin, paragraphEnd, font);
        // An empty paragraph is still one (empty) line.
        std::size_t begin = 0;
        do {
            const std::size_t end = lineEnd(characters, begin, maxWidth);
            result.lines.push_back(makeLine(characters, begin, end, end < characters.size(), font.primaryFace()));
            begin = end;
        } while (begin < characters.size());
        paragraphBegin = paragraphEnd + 1;
    }
    for (const TextLine& line : result.lines) {
        result.width = std::max(result.width, line.width);
        result.height += line.height;
    }
    return result;
}

} // namespace host
