#include "engine/scene/Font.h"

namespace engine {

namespace {

void appendUTF8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The double quote and the exclamation mark come first, then the rest of printable ASCII, the
// printable Latin-1 letters up to U+00FE, and a space: 189 characters.
const std::string& asciiGlyphs() {
    static const std::string text = [] {
        std::string glyphs = "\"!";
        for (char32_t code = 0x23; code <= 0x7E; ++code) appendUTF8(glyphs, code);
        for (char32_t code = 0xA1; code <= 0xFE; ++code) appendUTF8(glyphs, code);
        glyphs += ' ';
        return glyphs;
    }();
    return text;
}

// Printable ASCII from the exclamation mark, then a space: 95 characters.
const std::string& neheGlyphs() {
    static const std::string text = [] {
        std::string glyphs;
        for (char32_t code = 0x21; code <= 0x7E; ++code) appendUTF8(glyphs, code);
        glyphs += ' ';
        return glyphs;
    }();
    return text;
}

} // namespace

const char* Font::getGlyphCollectionText() const {
    if (customGlyphs_) return customGlyphs_->c_str();
    switch (glyphCollection_) {
    case GlyphCollection::ASCII: return asciiGlyphs().c_str();
    case GlyphCollection::NEHE: return neheGlyphs().c_str();
    default: return nullptr;
    }
}

void Font::setGlyphCollection(GlyphCollection collection, const char* customGlyphs) {
    customGlyphs_.reset();
    const bool keepsText = collection == GlyphCollection::DYNAMIC || collection == GlyphCollection::CUSTOM;
    if (keepsText && customGlyphs != nullptr) customGlyphs_ = customGlyphs;
    glyphCollection_ = collection;
}

} // namespace engine
