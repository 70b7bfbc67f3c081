#pragma once
// A small bitmap font written by the tests in both description forms (text and binary), from
// one table of characters and kerning pairs, so parse results can be checked exactly.

#include "engine/scene/BMFontConfiguration.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fonttest {

struct KerningPair {
    std::uint32_t first;
    std::uint32_t second;
    int amount;
};

constexpr int kFixtureLineHeight = 20;
constexpr const char* kFixturePage = "fixture.png";
// Pixels of the page image the fixture's characters are cut from.
constexpr int kFixturePageSize = 32;

inline const std::vector<engine::BMFontChar>& fixtureChars() {
    static const std::vector<engine::BMFontChar> chars = {
        {65, 0, 0, 10, 12, 1, 2, 11},    // A
        {86, 10, 0, 10, 12, -1, 2, 10},  // V
        {32, 20, 0, 0, 0, 0, 0, 5},      // space
        {0x4E2D, 0, 12, 16, 16, 0, 0, 17},  // a CJK ideograph
    };
    return chars;
}

inline const std::vector<KerningPair>& fixtureKernings() {
    static const std::vector<KerningPair> pairs = {{65, 86, -2}, {86, 65, -1}, {65, 65, 3}};
    return pairs;
}

/// The fixture as a text description; every line ends with a newline.
inline std::string textFixture() {
    std::string text = "info face=\"Fixture\" size=16 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
                       "smooth=1 aa=1 padding=1,2,3,4 spacing=1,1\n";
    text += "common lineHeight=" + std::to_string(kFixtureLineHeight) + " base=16 scaleW=32 scaleH=32 pages=1 packed=0\n";
    text += "page id=0 file=\"" + std::string(kFixturePage) + "\"\n";
    text += "chars count=" + std::to_string(fixtureChars().size()) + "\n";
    for (const engine::BMFontChar& c : fixtureChars()) {
        text += "char id=" + std::to_string(c.id) + "   x=" + std::to_string(int(c.x)) + "  y=" +
                std::to_string(int(c.y)) + " width=" + std::to_string(int(c.width)) + " height=" +
                std::to_string(int(c.height)) + " xoffset=" + std::to_string(c.xOffset) + " yoffset=" +
                std::to_string(c.yOffset) + " xadvance=" + std::to_string(c.xAdvance) + " page=0 chnl=15\n";
    }
    text += "kernings count=" + std::to_string(fixtureKernings().size()) + "\n";
    for (const KerningPair& k : fixtureKernings()) {
        text += "kerning first=" + std::to_string(k.first) + " second=" + std::to_string(k.second) +
                " amount=" + std::to_string(k.amount) + "\n";
    }
    return text;
}

// Little-endian numbers, as the binary form stores them.
inline std::string le16(unsigned value) { return {char(value & 0xFF), char(value >> 8 & 0xFF)}; }
inline std::string le32(std::uint32_t value) { return le16(value & 0xFFFF) + le16(value >> 16); }

/// A binary description built block by block. A block's declared size may differ from its
/// body, to make damaged files.
class BinaryFont {
public:
    BinaryFont() : bytes_("BMF\x03", 4) {}

    BinaryFont& block(int type, const std::string& body) { return block(type, body, std::uint32_t(body.size())); }
    BinaryFont& block(int type, const std::string& body, std::uint32_t declaredSize) {
        bytes_ += char(type);
        bytes_ += le32(declaredSize);
        bytes_ += body;
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

    static std::string infoBlock(int top, int right, int bottom, int left) {
        // Font size, flags, charset, stretch, antialiasing come first; then the padding bytes,
        // spacing, outline and the font name.
        std::string body = le16(16) + char(0) + char(0) + le16(100) + char(1);
        body += {char(top), char(right), char(bottom), char(left), char(1), char(1), char(0)};
        return body + "Fixture" + '\0';
    }
    static std::string commonBlock(unsigned lineHeight) {
        return le16(lineHeight) + le16(16) + le16(32) + le16(32) + le16(1) + char(0) + std::string(4, '\0');
    }
    static std::string charRecord(const engine::BMFontChar& c) {
        return le32(c.id) + le16(unsigned(c.x)) + le16(unsigned(c.y)) + le16(unsigned(c.width)) +
               le16(unsigned(c.height)) + le16(std::uint16_t(c.xOffset)) + le16(std::uint16_t(c.yOffset)) +
               le16(std::uint16_t(c.xAdvance)) + char(0) + char(15);
    }
    static std::string kerningRecord(const KerningPair& k) {
        return le32(k.first) + le32(k.second) + le16(std::uint16_t(k.amount));
    }

private:
    std::string bytes_;
};

inline std::string fixtureCharsBlock() {
    std::string body;
    for (const engine::BMFontChar& c : fixtureChars()) body += BinaryFont::charRecord(c);
    return body;
}

inline std::string fixtureKerningBlock() {
    std::string body;
    for (const KerningPair& k : fixtureKernings()) body += BinaryFont::kerningRecord(k);
    return body;
}

/// The fixture as a binary description, with the same tables as the text one.
inline std::string binaryFixture() {
    return BinaryFont()
        .block(1, BinaryFont::infoBlock(1, 2, 3, 4))
        .block(2, BinaryFont::commonBlock(kFixtureLineHeight))
        .block(3, std::string(kFixturePage) + '\0')
        .block(4, fixtureCharsBlock())
        .block(5, fixtureKerningBlock())
        .bytes();
}

} // namespace fonttest
