/*
 * Checks Texture2D::convertDataToFormat, which repacks raw pixel bytes from one PixelFormat into
 * another. Every case goes through convert, which calls it, copies the returned bytes and frees
 * the output only when it is a new buffer rather than the input handed back. Supported pairs must
 * produce newly allocated data with the expected packed values. Unsupported pairs must return the
 * input pointer and the source format. A third test covers input that is not a whole number of
 * pixels, and empty input.
 */
#include "engine/rendering/PixelConversion.h"

#include "engine/rendering/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::PixelFormat;
using Bytes = std::vector<unsigned char>;

// A 16-bit pixel as it lies in memory: one word in the machine's byte order.
Bytes word(std::uint16_t value) {
    // Exactly two bytes, because each expectation compares whole vectors against the converter's
    // 16-bit output per pixel.
    Bytes bytes(2);
    std::memcpy(bytes.data(), &value, 2);
    return bytes;
}

// The converter's result as the caller sees it: the returned format, a copy of the output bytes,
// and whether the output pointer differs from the input.
struct Converted {
    PixelFormat format;
    Bytes bytes;
    bool newBuffer;
};

// outLength starts at -1 and is overwritten by the call. The bytes are copied out before any free,
// so the result does not depend on the converter's buffer.
Converted convert(const Bytes& input, PixelFormat source, PixelFormat wanted) {
    unsigned char* out = nullptr;
    ssize_t outLength = -1;
    const PixelFormat format = engine::Texture2D::convertDataToFormat(
        input.data(), static_cast<ssize_t>(input.size()), source, wanted, &out, &outLength);
    Converted converted{format, Bytes(out, out + outLength), out != input.data()};
    // Only a fresh buffer is freed with std::free. When the converter hands back the input
    // pointer, freeing it would release the vector's own storage.
    if (converted.newBuffer) {
        std::free(out);
    }
    return converted;
}

// One table row: a name for failure messages, the source format and bytes, the requested format,
// and the format and bytes expected back.
struct Case {
    const char* name;
    PixelFormat source;
    Bytes input;
    PixelFormat wanted;
    PixelFormat result;
    Bytes output;
};

// Every supported pair must allocate a new buffer and produce the exact packed bytes. For example,
// red gives grey (299 x 255 + 500) / 1000 = 76, and an alpha of 128 sets the 5551 alpha bit while
// 127 clears it.
TEST(PixelConversionTest, EveryKnownPairGivesTheDocumentedPixel) {
    using F = PixelFormat;
    // Worked packings of this pixel: 565 keeps 0x12>>3=2, 0x34>>2=13 and 0x56>>3=10, giving
    // (2<<11)|(13<<5)|10 = 0x11AA. 4444 keeps the high nibbles 1,3,5,7 = 0x1357. 5551 gives
    // (2<<11)|(6<<6)|(10<<1) = 0x1194, with the alpha bit clear because 0x78 is below 128.
    const Bytes rgba = {0x12, 0x34, 0x56, 0x78};
    // RGB has no alpha, so targets with alpha get a full one: 4444 ends in F (0x135F) and 5551
    // sets its low bit (0x1195).
    const Bytes rgb = {0x12, 0x34, 0x56};
    // Grey of (0x12, 0x34, 0x56): (299 x 18 + 587 x 52 + 114 x 86 + 500) / 1000 = 46.
    const Case cases[] = {
        {"red to grey", F::RGBA8888, {255, 0, 0, 255}, F::I8, F::I8, {76}},
        {"white to grey", F::RGBA8888, {255, 255, 255, 255}, F::I8, F::I8, {255}},
        {"alpha 128 sets the bit", F::RGBA8888, {255, 255, 255, 128}, F::RGB5A1, F::RGB5A1, word(0xFFFF)},
        {"alpha 127 clears it", F::RGBA8888, {255, 255, 255, 127}, F::RGB5A1, F::RGB5A1, word(0xFFFE)},
        {"rgba to rgb", F::RGBA8888, rgba, F::RGB888, F::RGB888, rgb},
        {"rgba to 565", F::RGBA8888, rgba, F::RGB565, F::RGB565, word(0x11AA)},
        {"rgba to alpha", F::RGBA8888, rgba, F::A8, F::A8, {0x78}},
        {"rgba to grey", F::RGBA8888, rgba, F::I8, F::I8, {46}},
        {"rgba to grey alpha", F::RGBA8888, rgba, F::AI88, F::AI88, {46, 0x78}},
        {"rgba to 4444", F::RGBA8888, rgba, F::RGBA4444, F::RGBA4444, word(0x1357)},
        {"rgba to 5551", F::RGBA8888, rgba, F::RGB5A1, F::RGB5A1, word(0x1194)},
        {"rgb to rgba", F::RGB888, rgb, F::RGBA8888, F::RGBA8888, {0x12, 0x34, 0x56, 0xFF}},
        {"rgb to 565", F::RGB888, rgb, F::RGB565, F::RGB565, word(0x11AA)},
        {"rgb to grey", F::RGB888, rgb, F::I8, F::I8, {46}},
        {"rgb to grey alpha", F::RGB888, rgb, F::AI88, F::AI88, {46, 0xFF}},
        {"rgb to 4444", F::RGB888, rgb, F::RGBA4444, F::RGBA4444, word(0x135F)},
        {"rgb to 5551", F::RGB888, rgb, F::RGB5A1, F::RGB5A1, word(0x1195)},
        {"grey to rgba", F::I8, {156}, F::RGBA8888, F::RGBA8888, {156, 156, 156, 255}},
        {"grey to rgb", F::I8, {156}, F::RGB888, F::RGB888, {156, 156, 156}},
        {"grey to 565", F::I8, {156}, F::RGB565, F::RGB565, word(0x9CF3)},
        {"grey to grey alpha", F::I8, {156}, F::AI88, F::AI88, {156, 255}},
        {"grey to 4444", F::I8, {156}, F::RGBA4444, F::RGBA4444, word(0x999F)},
        {"grey to 5551", F::I8, {156}, F::RGB5A1, F::RGB5A1, word(0x9CE7)},
        {"grey alpha to rgba", F::AI88, {156, 0x80}, F::RGBA8888, F::RGBA8888, {156, 156, 156, 0x80}},
        {"grey alpha to rgb", F::AI88, {156, 0x80}, F::RGB888, F::RGB888, {156, 156, 156}},
        {"grey alpha to 565", F::AI88, {156, 0x80}, F::RGB565, F::RGB565, word(0x9CF3)},
        {"grey alpha to alpha", F::AI88, {156, 0x80}, F::A8, F::A8, {0x80}},
        {"grey alpha to grey", F::AI88, {156, 0x80}, F::I8, F::I8, {156}},
        {"grey alpha to 4444", F::AI88, {156, 0x80}, F::RGBA4444, F::RGBA4444, word(0x9998)},
        {"grey alpha to 5551", F::AI88, {156, 0x80}, F::RGB5A1, F::RGB5A1, word(0x9CE7)},
        {"grey alpha 127 to 5551", F::AI88, {156, 0x7F}, F::RGB5A1, F::RGB5A1, word(0x9CE6)},
    };
    // Grey 156 packs the same value into every channel: 156>>3=19 and 156>>2=39 give 0x9CF3 in
    // 565, and 156>>4=9 gives 0x999F in 4444. An alpha of 0x80 sets the 5551 bit (0x9CE7), while
    // 0x7F leaves it clear (0x9CE6).
    for (const Case& c : cases) {
        const Converted converted = convert(c.input, c.source, c.wanted);
        EXPECT_EQ(converted.format, c.result) << c.name;
        EXPECT_EQ(converted.bytes, c.output) << c.name;
        // A supported pair must never convert in place, even when the output is no larger than the
        // input.
        EXPECT_TRUE(converted.newBuffer) << c.name;
    }
}

// Pairs with no conversion must hand back the very input pointer and its length. They report the
// source format instead of the requested one, and this includes AUTO and a request for the
// source's own format.
TEST(PixelConversionTest, UnknownPairsHandTheSameDataBackInTheSourceFormat) {
    using F = PixelFormat;
    const Bytes four = {1, 2, 3, 4};
    const Case cases[] = {
        {"same format", F::RGBA8888, four, F::RGBA8888, F::RGBA8888, four},
        {"auto", F::RGB565, four, F::AUTO, F::RGB565, four},
        {"rgba never becomes bgra", F::RGBA8888, four, F::BGRA8888, F::RGBA8888, four},
        {"no alpha to make from rgb", F::RGB888, {1, 2, 3}, F::A8, F::RGB888, {1, 2, 3}},
        {"no alpha to make from grey", F::I8, four, F::A8, F::I8, four},
        {"565 is not converted", F::RGB565, four, F::RGBA8888, F::RGB565, four},
        {"bgra is not converted", F::BGRA8888, four, F::RGBA8888, F::BGRA8888, four},
        {"alpha is not converted", F::A8, four, F::RGBA8888, F::A8, four},
        {"compressed data is not converted", F::PVRTC4, four, F::RGBA8888, F::PVRTC4, four},
        {"no compressed target", F::RGBA8888, four, F::PVRTC4, F::RGBA8888, four},
    };
    for (const Case& c : cases) {
        const Converted converted = convert(c.input, c.source, c.wanted);
        EXPECT_EQ(converted.format, c.result) << c.name;
        EXPECT_EQ(converted.bytes, c.output) << c.name;
        // No new buffer means convert must not free the output; its bytes were already copied out
        // of the input vector itself.
        EXPECT_FALSE(converted.newBuffer) << c.name;
    }
}

// The pixel count is the input length divided by the source pixel size, rounded down, and the
// output holds exactly that many target pixels.
TEST(PixelConversionTest, ConvertsEveryWholePixelAndDropsATrailingPart) {
    // Two RGB pixels and a stray byte: the stray byte is not a pixel.
    const Converted toRgba = convert({10, 20, 30, 40, 50, 60, 70}, PixelFormat::RGB888, PixelFormat::RGBA8888);
    EXPECT_EQ(toRgba.bytes, (Bytes{10, 20, 30, 255, 40, 50, 60, 255}));

    Bytes greyToPack(3 * 4);
    for (std::size_t i = 0; i < greyToPack.size(); ++i) {
        greyToPack[i] = static_cast<unsigned char>(i * 20);
    }
    // Three 4-byte pixels become three 2-byte grey-alpha pixels, so 6 bytes; bytes 4 and 5 are the
    // third pixel.
    const Converted toGrey = convert(greyToPack, PixelFormat::RGBA8888, PixelFormat::AI88);
    ASSERT_EQ(toGrey.bytes.size(), 6u);
    // Pixel 2 is (160, 180, 200, 220): grey (47840 + 105660 + 22800 + 500) / 1000 = 176.
    EXPECT_EQ(toGrey.bytes[4], 176);
    EXPECT_EQ(toGrey.bytes[5], 220);

    // Zero bytes is zero pixels: the requested format is still reported and the output is empty.
    const Converted empty = convert({}, PixelFormat::RGBA8888, PixelFormat::RGB565);
    EXPECT_EQ(empty.format, PixelFormat::RGB565);
    EXPECT_TRUE(empty.bytes.empty());
}

} // namespace
