/*
 * Checks the block texture decoders (S3TC, ATITC, ETC1 with its PKM header check, and PVRTC)
 * against small inputs built by hand. Helpers assemble each encoded block field by field:
 * little-endian words for S3TC, ATITC and PVRTC, and big-endian words for ETC1 blocks and PKM
 * headers. Each test fills its output buffer with kUntouched, runs a decoder and compares chosen
 * pixels with expected values. Refusal tables check two things together: the decoder reports
 * failure, and every byte of the output still holds the fill value.
 */
#include "engine/rendering/TextureDecoders.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Rgba = std::array<int, 4>;

// Fill byte for output buffers, so a test can tell bytes the decoder wrote from bytes it left
// alone; skipped regions and refused calls must still hold it afterwards.
constexpr unsigned char kUntouched = 0xAB;

// Low byte first: 0xF800 becomes the bytes 0x00, 0xF8.
void appendLE16(Bytes& bytes, uint16_t value) {
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

// Writes the low half first through appendLE16, so 0x12345678 becomes 78 56 34 12.
void appendLE32(Bytes& bytes, uint32_t value) {
    appendLE16(bytes, static_cast<uint16_t>(value & 0xFFFF));
    appendLE16(bytes, static_cast<uint16_t>(value >> 16));
}

// Index pattern 0, 1, 2, 3, 0, 1, ... over the 16 texels: texel i shows palette entry i % 4.
constexpr uint32_t kEveryColourIndex = 0xE4E4E4E4;

// Builds the 8-byte colour block: c0, c1, then the 32-bit index word, each little-endian. Passing
// indices = 0 sends every texel to entry 0, which the placement test uses for solid blocks of c0.
Bytes colourBlock(uint16_t c0, uint16_t c1, uint32_t indices = kEveryColourIndex) {
    Bytes block;
    appendLE16(block, c0);
    appendLE16(block, c1);
    appendLE32(block, indices);
    return block;
}

// Sixteen 4-bit alpha values, texel i holding i.
Bytes explicitAlphaRamp() {
    Bytes block;
    // Shift binds tighter than |, so each byte is i | ((i + 1) << 4): the even texel goes in the
    // low nibble and the odd one in the high nibble. For i = 2 the byte is 0x32; eight bytes cover
    // 16 texels.
    for (int i = 0; i < 16; i += 2) block.push_back(static_cast<unsigned char>(i | (i + 1) << 4));
    return block;
}

// Endpoints a0 and a1, texel i using alpha index i % 8.
Bytes interpolatedAlpha(uint8_t a0, uint8_t a1) {
    // The two endpoint bytes come first, then six index bytes, giving the same 8-byte size as a
    // colour block.
    Bytes block = {a0, a1};
    uint64_t indices = 0;
    // Texel i's 3-bit index sits at bits 3i to 3i + 2 of a 48-bit value; texel 9 gets index 1 at
    // bit 27.
    for (int i = 0; i < 16; ++i) indices |= static_cast<uint64_t>(i % 8) << (3 * i);
    // Emits the 48 index bits low byte first; bits above 47 are never set, so nothing is lost.
    for (int i = 0; i < 6; ++i) block.push_back(static_cast<unsigned char>(indices >> (8 * i)));
    return block;
}

// Takes the first part by value and appends to it; the cases put the alpha block before the colour
// block.
Bytes concat(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Rows are packed with no padding, so the pixel starts at (y * width + x) * 4. The bytes widen to
// int, so comparisons and failure messages show numbers.
Rgba pixelAt(const Bytes& rgba, int width, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

// Selects which decoder decodeLevel calls, so S3TC and ATITC cases can share one table.
enum class Family { S3tc, Atitc };

// Passes each buffer with its own size and casts the plain int kind to the decoder's enum; refusal
// cases use this to pass kinds 2 and 4.
bool decodeLevel(Family family, int kind, const Bytes& encoded, Bytes& output, int width, int height) {
    if (family == Family::S3tc) {
        return engine::s3tcDecode(encoded.data(), encoded.size(), output.data(), output.size(), width, height,
                                  static_cast<engine::S3tcKind>(kind));
    }
    return engine::atitcDecode(encoded.data(), encoded.size(), output.data(), output.size(), width, height,
                               static_cast<engine::AtitcKind>(kind));
}

// One hand-built 4 x 4 block, the decoder and kind that read it, and the texels to check.
struct BlockCase {
    std::string name;
    Family family;
    int kind;
    Bytes block;
    std::vector<std::pair<int, Rgba>> texels;  // texel index in the block, expected colour
};

// Expected values follow from the block fields. With c0 = 0 and c1 = 0x001F, entry 1 is blue 248,
// the same as 31 << 3, and entry 2 averages 0 and 248 to 124.
TEST(BlockDecoders, DecodeHandBuiltBlocksToKnownColours) {
    const std::vector<BlockCase> cases = {
        {"DXT1 equal endpoints use three colours and transparent black", Family::S3tc, 1,
         colourBlock(0xF800, 0xF800),
         {{0, {248, 0, 0, 255}}, {1, {248, 0, 0, 255}}, {2, {248, 0, 0, 255}}, {3, {0, 0, 0, 0}}}},
        {"DXT1 three colours average the endpoints", Family::S3tc, 1, colourBlock(0x0000, 0x001F),
         {{0, {0, 0, 0, 255}}, {1, {0, 0, 248, 255}}, {2, {0, 0, 124, 255}}, {3, {0, 0, 0, 0}}}},
        {"DXT1 white endpoint keeps full green; thirds use 21/64", Family::S3tc, 1, colourBlock(0xFFFF, 0x0000),
         {{0, {248, 255, 248, 255}}, {1, {0, 0, 0, 255}}, {2, {162, 167, 162, 255}}, {3, {81, 83, 81, 255}}}},
        {"DXT3 always four colours, alpha times 17", Family::S3tc, 3,
         concat(explicitAlphaRamp(), colourBlock(0x0000, 0x001F)),
         {{0, {0, 0, 0, 0}}, {2, {0, 0, 81, 34}}, {3, {0, 0, 162, 51}}, {15, {0, 0, 162, 255}}}},
        {"DXT5 equal alpha endpoints give one alpha", Family::S3tc, 5,
         concat(interpolatedAlpha(200, 200), colourBlock(0xF800, 0x0000)),
         {{0, {248, 0, 0, 200}}, {5, {0, 0, 0, 200}}, {6, {162, 0, 0, 200}}, {7, {81, 0, 0, 200}}}},
        {"DXT5 rising alpha endpoints: five steps then 0 and 255", Family::S3tc, 5,
         concat(interpolatedAlpha(0, 255), colourBlock(0xF800, 0x0000)),
         {{0, {248, 0, 0, 0}}, {1, {0, 0, 0, 255}}, {2, {162, 0, 0, 51}}, {5, {0, 0, 0, 204}}, {6, {162, 0, 0, 0}},
          {7, {81, 0, 0, 255}}}},
        {"DXT5 falling alpha endpoints: seven steps", Family::S3tc, 5,
         concat(interpolatedAlpha(255, 0), colourBlock(0xF800, 0x0000)),
         {{2, {162, 0, 0, 218}}, {7, {81, 0, 0, 36}}, {9, {0, 0, 0, 0}}}},
        {"ATC first output byte from the low bits; c1 at the end of the palette", Family::Atitc, 1,
         colourBlock(0x000F, 0x0000),
         {{0, {120, 0, 0, 255}}, {1, {78, 0, 0, 255}}, {2, {39, 0, 0, 255}}, {3, {0, 0, 0, 255}}}},
        {"ATC endpoint layouts: c0 shares bit 4 between its first two channels", Family::Atitc, 1, colourBlock(0x7C00 | 0x03F0, 0xF800 | 0x07E0),
         {{0, {128, 255, 248, 255}}, {3, {0, 255, 248, 255}}}},
        {"ATC mode bit: black, c0 less a quarter of c1, c0, c1", Family::Atitc, 1,
         colourBlock(0x8000 | 0x001F | 0x0200, 0x001F | 0x07E0),
         {{0, {0, 0, 0, 0}}, {1, {186, 71, 0, 255}}, {2, {248, 134, 0, 255}}, {3, {248, 255, 0, 255}}}},
        {"ATC mode bit: the subtraction wraps instead of clamping", Family::Atitc, 1,
         colourBlock(0x8000, 0x001F),
         {{1, {194, 0, 0, 255}}}},
        {"ATC explicit alpha", Family::Atitc, 3, concat(explicitAlphaRamp(), colourBlock(0x000F, 0x0000)),
         {{0, {120, 0, 0, 0}}, {3, {0, 0, 0, 51}}, {15, {0, 0, 0, 255}}}},
        {"ATC interpolated alpha uses the full 3-bit index", Family::Atitc, 5,
         concat(interpolatedAlpha(0, 255), colourBlock(0x000F, 0x0000)),
         {{2, {39, 0, 0, 51}}, {6, {39, 0, 0, 0}}, {7, {0, 0, 0, 255}}}},
    };
    // Every case gets its own 64-byte buffer, and SCOPED_TRACE adds the case name to any failure
    // inside the loop.
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes output(4 * 4 * 4, kUntouched);
        // ASSERT_TRUE returns from the whole test, so a refused case stops the cases after it as
        // well.
        ASSERT_TRUE(decodeLevel(c.family, c.kind, c.block, output, 4, 4));
        for (const auto& [texel, expected] : c.texels) {
            // Texel index i maps to x = i % 4 and y = i / 4; texel 6 is pixel (2, 1).
            EXPECT_EQ(pixelAt(output, 4, texel % 4, texel / 4), expected) << "texel " << texel;
        }
    }
}

// Blocks are laid out left to right, then top to bottom; levels that are not multiples of 4 decode
// only their whole blocks.
TEST(BlockDecoders, PlaceBlocksRowByRowAndSkipPartialBlocks) {
    // Four solid blocks, 8 x 8: red, green, blue, white; each fills its own quarter.
    const Bytes encoded = concat(concat(colourBlock(0xF800, 0, 0), colourBlock(0x07E0, 0, 0)),
                                 concat(colourBlock(0x001F, 0, 0), colourBlock(0xFFFF, 0, 0)));
    // 8 x 8 pixels take 2 x 2 blocks, and the 32 encoded bytes are exactly four DXT1 blocks.
    Bytes output(8 * 8 * 4, kUntouched);
    ASSERT_TRUE(engine::s3tcDecode(encoded.data(), encoded.size(), output.data(), output.size(), 8, 8,
                                   engine::S3tcKind::DXT1));
    // One pixel from each quarter: (3, 3) lies in block 0, (4, 0) in block 1, (0, 4) in block 2
    // and (7, 7) in block 3, so the order red, green, blue, white shows the row-by-row layout.
    EXPECT_EQ(pixelAt(output, 8, 3, 3), (Rgba{248, 0, 0, 255}));
    EXPECT_EQ(pixelAt(output, 8, 4, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(output, 8, 0, 4), (Rgba{0, 0, 248, 255}));
    EXPECT_EQ(pixelAt(output, 8, 7, 7), (Rgba{248, 255, 248, 255}));

    // A 6 x 5 level holds one whole block; the columns and row beyond it stay as they were.
    Bytes partial(6 * 5 * 4, kUntouched);
    // Only 8 encoded bytes are offered: 6 / 4 and 5 / 4 both give one block, and that one block is
    // all the call needs.
    ASSERT_TRUE(engine::s3tcDecode(encoded.data(), 8, partial.data(), partial.size(), 6, 5, engine::S3tcKind::DXT1));
    EXPECT_EQ(pixelAt(partial, 6, 3, 3), (Rgba{248, 0, 0, 255}));
    // Column 4 and row 4 lie outside the single whole block, so they keep the fill byte.
    EXPECT_EQ(pixelAt(partial, 6, 4, 0), (Rgba{kUntouched, kUntouched, kUntouched, kUntouched}));
    EXPECT_EQ(pixelAt(partial, 6, 0, 4), (Rgba{kUntouched, kUntouched, kUntouched, kUntouched}));

    // A 2 x 2 level has no whole block at all.
    Bytes tiny(2 * 2 * 4, 0);
    // 2 / 2 gives no whole DXT5 block, yet the call must still succeed and leave the zero-filled
    // buffer as it was.
    ASSERT_TRUE(engine::s3tcDecode(encoded.data(), encoded.size(), tiny.data(), tiny.size(), 2, 2,
                                   engine::S3tcKind::DXT5));
    EXPECT_EQ(tiny, Bytes(16, 0));
}

// Each refusal must return false and leave every output byte unchanged.
TEST(BlockDecoders, RefuseShortBuffersWithoutWriting) {
    // One 16-byte DXT5 block; each refusal copies only its first encodedLength bytes.
    const Bytes dxt5Block = concat(interpolatedAlpha(0, 255), colourBlock(0xFFFF, 0));
    struct Refusal {
        std::string name;
        Family family;
        int kind;
        size_t encodedLength;
        size_t outputLength;
        int width;
        int height;
    };
    // The 6 x 4 case offers 95 bytes where 6 * 4 * 4 = 96 are needed. The output check covers the
    // whole level, not just the 4 x 4 that one whole block fills.
    const std::vector<Refusal> refusals = {
        {"S3TC encoded one byte short", Family::S3tc, 5, 15, 64, 4, 4},
        {"S3TC output one byte short", Family::S3tc, 5, 16, 63, 4, 4},
        {"S3TC rows wider than the blocks still need their output", Family::S3tc, 1, 8, 6 * 4 * 4 - 1, 6, 4},
        {"S3TC negative size", Family::S3tc, 1, 16, 64, -4, 4},
        {"S3TC unknown kind", Family::S3tc, 2, 16, 64, 4, 4},
        {"ATC encoded one byte short", Family::Atitc, 3, 15, 64, 4, 4},
        {"ATC output one byte short", Family::Atitc, 1, 8, 63, 4, 4},
        {"ATC unknown kind", Family::Atitc, 4, 16, 64, 4, 4},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // The cast gives the iterator offset a signed type.
        Bytes encoded(dxt5Block.begin(), dxt5Block.begin() + static_cast<long>(r.encodedLength));
        Bytes output(r.outputLength, kUntouched);
        EXPECT_FALSE(decodeLevel(r.family, r.kind, encoded, output, r.width, r.height));
        // Output equal to a fresh fill shows the decoder wrote nothing before refusing.
        EXPECT_EQ(output, Bytes(r.outputLength, kUntouched));
    }
}

// ETC1 blocks: the high word holds the base colours, tables and the mode bits; the low word
// the pixel indices (most significant bits in its upper half), pixel i = x * 4 + y.
Bytes etcBlock(uint32_t high, uint32_t low) {
    // Writes the high word, then the low word, each most significant byte first: 0x12345678
    // becomes 12 34 56 78.
    Bytes block;
    for (uint32_t word : {high, low}) {
        for (int shift = 24; shift >= 0; shift -= 8) block.push_back(static_cast<unsigned char>(word >> shift));
    }
    return block;
}

// The mode bits are bit 1 (differential) and bit 0 (flip) of the high word.
constexpr uint32_t kDifferential = 2;
constexpr uint32_t kFlip = 1;

// Packs six 4-bit base channels in pairs from bit 28 down to bit 8, then two 3-bit table numbers
// at bits 5 and 2. Both mode bits stay clear. Nothing is masked, so each argument must fit its
// field or it spills into the next one.
uint32_t individualColours(int r1, int r2, int g1, int g2, int b1, int b2, int table1, int table2) {
    return static_cast<uint32_t>(r1 << 28 | r2 << 24 | g1 << 20 | g2 << 16 | b1 << 12 | b2 << 8 | table1 << 5 |
                                 table2 << 2);
}

// Five-bit bases sit at bits 27, 19 and 11, each followed by a 3-bit two's-complement delta masked
// with & 7; -4 becomes 4 (binary 100). The table numbers and kDifferential are set too.
uint32_t differentialColours(int r, int dr, int g, int dg, int b, int db, int table1, int table2) {
    return static_cast<uint32_t>(r << 27 | (dr & 7) << 24 | g << 19 | (dg & 7) << 16 | b << 11 | (db & 7) << 8 |
                                 table1 << 5 | table2 << 2) |
           kDifferential;
}

// Pixels are numbered down each column (bit = x * 4 + y). The index's low bit goes to that bit and
// its high bit 16 places above it, so (1, 1, 3) sets bits 5 and 21.
uint32_t pixelIndex(int x, int y, int index) {
    const int bit = x * 4 + y;
    return static_cast<uint32_t>((index >> 1) << (bit + 16) | (index & 1) << bit);
}

using Rgb = std::array<int, 3>;

// Unlike pixelAt, takes an explicit row stride in bytes, because the ETC1 decoder writes rows at a
// caller-given stride.
Rgb rgbAt(const Bytes& rgb, size_t stride, int x, int y) {
    const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

// In the differential case, red base 16 with delta -4 gives the right half base 12, which is why
// (3, 0) is darker in red than (0, 0).
TEST(Etc1Decoder, DecodesHandBuiltBlocksToKnownColours) {
    struct EtcCase {
        std::string name;
        Bytes block;
        std::vector<std::pair<std::pair<int, int>, Rgb>> pixels;  // (x, y), colour
    };
    const std::vector<EtcCase> cases = {
        {"individual mode: left and right halves, tables 0 and 7",
         etcBlock(individualColours(8, 1, 4, 2, 2, 3, 0, 7), 0),
         {{{0, 0}, {138, 70, 36}}, {{1, 3}, {138, 70, 36}}, {{2, 0}, {64, 81, 98}}, {{3, 3}, {64, 81, 98}}}},
        {"flip bit: top and bottom halves",
         etcBlock(individualColours(8, 1, 4, 2, 2, 3, 0, 7) | kFlip, 0),
         {{{3, 1}, {138, 70, 36}}, {{0, 2}, {64, 81, 98}}}},
        {"pixel indices: large positive, small and large negative",
         etcBlock(individualColours(8, 8, 8, 8, 8, 8, 2, 2),
                  pixelIndex(1, 0, 1) | pixelIndex(0, 1, 2) | pixelIndex(1, 1, 3)),
         {{{0, 0}, {145, 145, 145}}, {{1, 0}, {165, 165, 165}}, {{0, 1}, {127, 127, 127}},
          {{1, 1}, {107, 107, 107}}}},
        {"differential mode: signed offsets from a 5-bit base",
         etcBlock(differentialColours(16, -4, 0, 1, 8, 0, 1, 1), 0),
         {{{0, 0}, {137, 5, 71}}, {{3, 0}, {104, 13, 71}}}},
        {"channels clamp at 0 and 255",
         etcBlock(individualColours(15, 0, 15, 0, 15, 0, 7, 7), pixelIndex(0, 0, 1) | pixelIndex(2, 0, 3)),
         {{{0, 0}, {255, 255, 255}}, {{2, 0}, {0, 0, 0}}}},
    };
    for (const EtcCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes output(4 * 4 * 3, kUntouched);
        // Zero means success. The arguments after the buffers are width, height, bytes per pixel
        // (3) and stride (12 = 4 pixels * 3 bytes).
        ASSERT_EQ(engine::etc1DecodeImage(c.block.data(), c.block.size(), output.data(), output.size(), 4, 4, 3, 12), 0);
        for (const auto& [at, expected] : c.pixels) {
            EXPECT_EQ(rgbAt(output, 12, at.first, at.second), expected) << at.first << ", " << at.second;
        }
    }
}

// 5 x 5 pixels round up to 2 x 2 blocks, so four identical 8-byte blocks (32 bytes) are needed.
TEST(Etc1Decoder, WritesOnlyThePixelsInsideTheImage) {
    // 5 x 5 pixels take 2 x 2 blocks; everything written is a decoded colour, nothing beyond.
    Bytes encoded;
    for (int i = 0; i < 4; ++i) {
        const Bytes block = etcBlock(individualColours(8, 8, 4, 4, 2, 2, 0, 0), 0);
        encoded.insert(encoded.end(), block.begin(), block.end());
    }
    const size_t imageBytes = 5 * 5 * 3;
    // The buffer has 16 spare bytes past the 75 the image needs, but only 75 are declared, so any
    // write past the image would show in the tail.
    Bytes output(imageBytes + 16, kUntouched);
    // Stride 15 = 5 pixels * 3 bytes; the blocks' last three columns and rows must be clipped.
    ASSERT_EQ(engine::etc1DecodeImage(encoded.data(), encoded.size(), output.data(), imageBytes, 5, 5, 3, 15), 0);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(rgbAt(output, 15, x, y), (Rgb{138, 70, 36}));
    }
    EXPECT_EQ(Bytes(output.begin() + imageBytes, output.end()), Bytes(16, kUntouched));

    // RGB565, low byte first, with padding between rows that stays untouched.
    Bytes packed(2 * 8 - 4, kUntouched);
    // A 2 x 2 image at 2 bytes per pixel and stride 8: row 0 uses bytes 0 to 3, bytes 4 to 7 are
    // padding, and row 1 starts at 8. The final row needs only its 4 bytes, hence 2 * 8 - 4 = 12.
    ASSERT_EQ(engine::etc1DecodeImage(encoded.data(), 8, packed.data(), packed.size(), 2, 2, 2, 8), 0);
    // Read low byte first, 0x8A24 splits into 5-6-5 fields 17, 17 and 4, the top bits of 138, 70
    // and 36.
    EXPECT_EQ(packed, (Bytes{0x24, 0x8A, 0x24, 0x8A, kUntouched, kUntouched, kUntouched, kUntouched, 0x24, 0x8A,
                             0x24, 0x8A}));
}

// A refusal returns -1 and writes nothing; the table covers a wrong pixel size, short inputs, a
// short stride and a negative width.
TEST(Etc1Decoder, RefusesOtherPixelSizesAndShortBuffers) {
    const Bytes block = etcBlock(individualColours(8, 8, 4, 4, 2, 2, 0, 0), 0);
    struct Refusal {
        std::string name;
        size_t encodedLength;
        size_t outputLength;
        int width;
        int bytesPerPixel;
        size_t stride;
    };
    // 48 = 4 * 4 * 3 bytes of output; stride 11 is one byte less than a 4-pixel row of 12.
    const std::vector<Refusal> refusals = {
        {"4 bytes per pixel", 8, 64, 4, 4, 16},
        {"encoded one byte short", 7, 48, 4, 3, 12},
        {"output one byte short", 8, 47, 4, 3, 12},
        {"stride shorter than a row", 8, 48, 4, 3, 11},
        {"negative width", 8, 48, -4, 3, 12},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        Bytes output(r.outputLength, kUntouched);
        EXPECT_EQ(engine::etc1DecodeImage(block.data(), r.encodedLength, output.data(), output.size(), r.width, 4,
                                          r.bytesPerPixel, r.stride),
                  -1);
        EXPECT_EQ(output, Bytes(r.outputLength, kUntouched));
    }
    // A height that rounds to no block decodes nothing and is not an error.
    EXPECT_EQ(engine::etc1DecodeImage(nullptr, 0, nullptr, 0, 4, 0, 3, 12), 0);
}

// Builds a 16-byte header: 6 magic bytes copied without the terminator, then format, extended
// width, extended height, width and height, each high byte first.
Bytes pkmHeader(const char* magic, uint16_t format, uint16_t extendedWidth, uint16_t extendedHeight, uint16_t width,
                uint16_t height) {
    Bytes header(magic, magic + 6);
    for (uint16_t value : {format, extendedWidth, extendedHeight, width, height}) {
        header.push_back(static_cast<unsigned char>(value >> 8));
        header.push_back(static_cast<unsigned char>(value & 0xFF));
    }
    return header;
}

// The accepted cases show the extended sizes must be the sizes rounded up to a multiple of 4: 5
// becomes 8 and 0x101 becomes 0x104. A gap of 4 or more, or one below the size, is rejected.
TEST(PkmHeader, AcceptsOnlyEtc1HeadersWithBlockRoundedSizes) {
    struct HeaderCase {
        std::string name;
        Bytes header;
        bool valid;
    };
    const std::vector<HeaderCase> cases = {
        {"exact sizes", pkmHeader("PKM 10", 0, 8, 4, 8, 4), true},
        {"rounded up by three", pkmHeader("PKM 10", 0, 8, 8, 5, 5), true},
        {"big-endian sizes", pkmHeader("PKM 10", 0, 0x104, 0x100, 0x101, 0x100), true},
        {"other magic", pkmHeader("PKM 20", 0, 8, 4, 8, 4), false},
        {"other format", pkmHeader("PKM 10", 1, 8, 4, 8, 4), false},
        {"extended width below the width", pkmHeader("PKM 10", 0, 4, 4, 5, 4), false},
        {"extended height four past the height", pkmHeader("PKM 10", 0, 8, 8, 8, 4), false},
    };
    for (const HeaderCase& c : cases) {
        EXPECT_EQ(engine::isValidPkmHeader(c.header.data(), c.header.size()), c.valid) << c.name;
    }
    const Bytes valid = pkmHeader("PKM 10", 0, 8, 4, 8, 4);
    // A header one byte short of 16 is rejected even when its fields are valid.
    EXPECT_FALSE(engine::isValidPkmHeader(valid.data(), valid.size() - 1));
}

// PVRTC block: modulation word, then the colour word (colour A in the low half with the mode
// bit at bit 0, colour B in the high half).
Bytes pvrtcBlock(uint32_t modulation, uint16_t colourA, uint16_t colourB) {
    // Emits the 8-byte block: the modulation word, then the colour word, both little-endian.
    Bytes block;
    appendLE32(block, modulation);
    appendLE32(block, static_cast<uint32_t>(colourB) << 16 | colourA);
    return block;
}

// The top bit of a colour marks it as opaque.
constexpr uint16_t kOpaque = 0x8000;
// Red sets five bits at 10 to 14; the blue B below sets bits 0 to 4.
constexpr uint16_t kOpaqueRedA = kOpaque | 0x1F << 10;
// No colour bits set, so opaque black.
constexpr uint16_t kOpaqueBlackA = kOpaque;
constexpr uint16_t kOpaqueBlueB = kOpaque | 0x1F;
// Bit 0 of colour A; the cases use it for punch-through in 4-bit mode and for interpolated modes
// in 2-bit mode.
constexpr uint16_t kModeBit = 1;

// Concatenates count copies of the block.
Bytes repeatBlock(const Bytes& block, int count) {
    Bytes encoded;
    for (int i = 0; i < count; ++i) encoded.insert(encoded.end(), block.begin(), block.end());
    return encoded;
}

// Allocates width * height * 4 fill bytes. EXPECT_TRUE is used because gtest's ASSERT macros only
// work in functions returning void.
Bytes decodePvrtc(const Bytes& encoded, int width, int height, bool twoBit) {
    Bytes output(static_cast<size_t>(width) * height * 4, kUntouched);
    EXPECT_TRUE(engine::pvrtcDecompress(encoded.data(), encoded.size(), width, height, output.data(), output.size(),
                                        twoBit));
    return output;
}

// All blocks are the same, so blending with neighbours cannot change the colour and every pixel
// must match.
TEST(PvrtcDecoder, UniformBlocksGiveColourAToBByModulation) {
    struct UniformCase {
        std::string name;
        Bytes block;
        bool twoBit;
        Rgba expected;
    };
    // Weight 3/8 from 0x55555555 (01 in every 2-bit field) gives red 255 * 5 / 8 = 159 and blue
    // 255 * 3 / 8 = 95, both truncated.
    const std::vector<UniformCase> cases = {
        {"4-bit, weight 0: colour A", pvrtcBlock(0x00000000, kOpaqueRedA, kOpaqueBlueB), false, {255, 0, 0, 255}},
        {"4-bit, weight 8: colour B", pvrtcBlock(0xFFFFFFFF, kOpaqueRedA, kOpaqueBlueB), false, {0, 0, 255, 255}},
        {"4-bit, weight 3/8", pvrtcBlock(0x55555555, kOpaqueRedA, kOpaqueBlueB), false, {159, 0, 95, 255}},
        {"4-bit punch-through: half way, transparent", pvrtcBlock(0xAAAAAAAA, kOpaqueRedA | kModeBit, kOpaqueBlueB),
         false, {127, 0, 127, 0}},
        {"translucent colour A: 4-bit red, 3-bit alpha", pvrtcBlock(0, 0x7F00, kOpaqueBlueB), false,
         {255, 0, 0, 238}},
        {"translucent colour B: 4-bit blue", pvrtcBlock(0xFFFFFFFF, kOpaqueRedA, 0x700F), false, {0, 0, 255, 238}},
        {"2-bit direct, bit set: colour B", pvrtcBlock(0xFFFFFFFF, kOpaqueRedA, kOpaqueBlueB), true,
         {0, 0, 255, 255}},
        {"2-bit direct, bit clear: colour A", pvrtcBlock(0, kOpaqueRedA, kOpaqueBlueB), true, {255, 0, 0, 255}},
    };
    for (const UniformCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Four blocks fill 8 x 8 in 4-bit mode and 16 x 8 in 2-bit mode, so a 2-bit block covers 8
        // x 4 pixels.
        const int width = c.twoBit ? 16 : 8;
        const Bytes output = decodePvrtc(repeatBlock(c.block, 4), width, 8, c.twoBit);
        for (int y = 0; y < 8; ++y) {
            // ASSERT_EQ stops at the first wrong pixel instead of reporting all of them.
            for (int x = 0; x < width; ++x) ASSERT_EQ(pixelAt(output, width, x, y), c.expected) << x << ", " << y;
        }
    }
}

TEST(PvrtcDecoder, FindsBlocksInTwiddledOrderAndBlendsNeighbours) {
    // 16 x 8 pixels in 4-bit mode: 4 x 2 blocks. Only the block at column 1, row 0 is red;
    // twiddled, it is block 2 in memory. Then the one at column 2, row 0 (block 4).
    for (const auto& [memoryIndex, column] : {std::pair<int, int>{2, 1}, {4, 2}}) {
        // Labels any failure with the memory index being tested.
        SCOPED_TRACE(memoryIndex);
        // Eight black blocks, 8 bytes each; one block at a time is then overwritten with red.
        Bytes encoded = repeatBlock(pvrtcBlock(0, kOpaqueBlackA, kOpaqueBlueB), 8);
        const Bytes red = pvrtcBlock(0, kOpaqueRedA, kOpaqueBlueB);
        // Block n starts at byte n * 8.
        std::copy(red.begin(), red.end(), encoded.begin() + memoryIndex * 8);
        const Bytes output = decodePvrtc(encoded, 16, 8, false);
        // A block's centre is 2 pixels into its 4-pixel column.
        const int centreX = column * 4 + 2;
        EXPECT_EQ(pixelAt(output, 16, centreX, 2), (Rgba{255, 0, 0, 255}));
        // Half a block to either side the colour is half way to the black neighbours.
        EXPECT_EQ(pixelAt(output, 16, centreX - 2, 2), (Rgba{127, 0, 0, 255}));
        // 127 is half of 255, truncated.
        EXPECT_EQ(pixelAt(output, 16, centreX + 2, 2), (Rgba{127, 0, 0, 255}));
        // Row 6 lies in block row 1, which is all black, so the red does not reach it.
        EXPECT_EQ(pixelAt(output, 16, centreX, 6), (Rgba{0, 0, 0, 255}));
    }
}

// In both stored-A and stored-B rows, an unstored pixel shows which neighbours the mode averages.
TEST(PvrtcDecoder, TwoBitInterpolatedModesAverageTheStoredNeighbours) {
    // Stored values alternate by row: rows 0 and 2 store 3 (all colour B), rows 1 and 3 store 0.
    // Bit 0 chooses one-way averaging, bit 20 then vertical; both stand in for stored bits.
    struct ModeCase {
        std::string name;
        uint32_t modulation;
        Rgba unstoredInStoredBRow;   // pixel (1, 0): its own row holds B, the rows around hold A
        Rgba unstoredInStoredARow;   // pixel (0, 1): the opposite
    };
    // A and B match the colours the block sets, and half is their truncated midpoint per channel.
    const Rgba a{255, 0, 0, 255};
    const Rgba b{0, 0, 255, 255};
    const Rgba half{127, 0, 127, 255};
    const std::vector<ModeCase> cases = {
        {"both ways", 0x00FF00FE, half, half},
        {"horizontal only", 0x00EF00FF, b, a},
        {"vertical only", 0x00FF00FF, a, b},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // kModeBit is set on colour A, unlike the 2-bit direct cases, which leave it clear.
        const Bytes output = decodePvrtc(repeatBlock(pvrtcBlock(c.modulation, kOpaqueRedA | kModeBit, kOpaqueBlueB), 4),
                                         16, 8, true);
        // Pixel (0, 0) is stored in a B row and (1, 1) in an A row; both must keep their stored
        // colour in every mode.
        EXPECT_EQ(pixelAt(output, 16, 0, 0), b);
        EXPECT_EQ(pixelAt(output, 16, 1, 1), a);
        EXPECT_EQ(pixelAt(output, 16, 1, 0), c.unstoredInStoredBRow);
        EXPECT_EQ(pixelAt(output, 16, 0, 1), c.unstoredInStoredARow);
    }
}

// Each refusal must return false and leave the output untouched.
TEST(PvrtcDecoder, RefusesUnsupportedSizesAndShortBuffers) {
    const Bytes encoded = repeatBlock(pvrtcBlock(0, kOpaqueRedA, kOpaqueBlueB), 4);
    struct Refusal {
        std::string name;
        size_t encodedLength;
        size_t outputLength;
        int width;
        int height;
    };
    // In the last case a 4 x 4 level fits inside one block, yet 31 bytes are refused, because the
    // decoder needs 2 x 2 blocks of 8 bytes (32 bytes).
    const std::vector<Refusal> refusals = {
        {"width not a power of two", 32, 12 * 8 * 4, 12, 8},
        {"zero height", 32, 64, 8, 0},
        {"encoded one byte short", 31, 8 * 8 * 4, 8, 8},
        {"output one byte short", 32, 8 * 8 * 4 - 1, 8, 8},
        {"small levels still need 2 x 2 blocks", 31, 4 * 4 * 4, 4, 4},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // Every refusal gets a fresh buffer filled with kUntouched.
        Bytes output(r.outputLength, kUntouched);
        EXPECT_FALSE(engine::pvrtcDecompress(encoded.data(), r.encodedLength, r.width, r.height, output.data(),
                                             output.size(), false));
        // Output equal to a fresh fill shows nothing was written before the refusal.
        EXPECT_EQ(output, Bytes(r.outputLength, kUntouched));
    }
}

} // namespace
