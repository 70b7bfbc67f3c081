/*
 * Tests the TGA loader by building files byte by byte in memory and decoding them with
 * tgaLoadBuffer or with the step functions tgaLoadHeader, tgaLoadImageData and tgaFlipImage.
 * TgaFile assembles the 18-byte header, the image ID and the pixel data, and pixels() copies the
 * decoded buffer back out for comparison. The cases cover uncompressed and run-length data, red
 * and blue being swapped, rows given top first being reversed, and refusals that report a status
 * on an image with no pixel buffer.
 */
#include "engine/rendering/TGA.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Descriptor bit that, in these cases, marks rows stored top row first; the loader reverses them
// so the result starts at the bottom row and ends with flipped 0.
constexpr uint8_t kTopRowFirst = 0x20;

// Defaults describe a 2 x 2 uncompressed 24-bit picture; the cases override fields in declaration
// order (type, width, height, depth, descriptor, image ID, data).
struct TgaFile {
    uint8_t type = 2;
    int16_t width = 2;
    int16_t height = 2;
    uint8_t depth = 24;
    uint8_t descriptor = 0;
    Bytes imageId;
    Bytes data;

    // Header bytes the tests leave zero, the colour-map fields among them, stay zero. Width and
    // height are stored low byte first, so 16383 (0x3FFF) becomes 0xFF, 0x3F, and a height of -2
    // becomes 0xFE, 0xFF.
    Bytes bytes() const {
        Bytes file(18, 0);
        file[0] = static_cast<unsigned char>(imageId.size());
        file[2] = type;
        file[12] = static_cast<unsigned char>(width & 0xFF);
        file[13] = static_cast<unsigned char>((width >> 8) & 0xFF);
        file[14] = static_cast<unsigned char>(height & 0xFF);
        file[15] = static_cast<unsigned char>((height >> 8) & 0xFF);
        file[16] = depth;
        file[17] = descriptor;
        file.insert(file.end(), imageId.begin(), imageId.end());
        file.insert(file.end(), data.begin(), data.end());
        return file;
    }
};

// A null result happens only for a null buffer; every other input, broken ones included, gives an
// image whose status tells the outcome.
std::unique_ptr<engine::TgaImage> load(const Bytes& file) {
    return engine::tgaLoadBuffer(file.data(), file.size());
}

// Bytes per pixel come from the header depth, so 2 x 2 at 24 bits gives 12 bytes; the width is
// widened before multiplying so large sizes cannot overflow int.
Bytes pixels(const engine::TgaImage& image) {
    const size_t size = static_cast<size_t>(image.width) * image.height * image.pixelDepth / 8;
    return Bytes(image.pixels, image.pixels + size);
}

// Each case checks that the header fields come back unchanged. In the 32-bit top-first case the
// rows (1,2,3,4) and (5,6,7,8) swap places, and each pixel then swaps its first and third bytes,
// giving 7,6,5,8 followed by 3,2,1,4. Depths of 16 and 8 bits keep their bytes as they are.
TEST(TgaLoader, LoadsUncompressedFilesSwappingBlueAndRed) {
    struct LoadCase {
        std::string name;
        TgaFile file;
        Bytes expected;
    };
    const std::vector<LoadCase> cases = {
        {"24-bit true colour, bottom row first: rows kept",
         {2, 2, 2, 24, 0, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
         {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
        {"32-bit true colour, top row first: rows reversed",
         {2, 1, 2, 32, kTopRowFirst | 8, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
         {7, 6, 5, 8, 3, 2, 1, 4}},
        {"16-bit true colour: no swap", {2, 2, 1, 16, 0, {}, {1, 2, 3, 4}}, {1, 2, 3, 4}},
        {"8-bit grey: no swap", {3, 3, 1, 8, 0, {}, {10, 20, 30}}, {10, 20, 30}},
        {"pixel data starts after the image ID",
         {3, 2, 1, 8, 0, {'n', 'a', 'm', 'e', '!'}, {10, 20}},
         {10, 20}},
        {"odd row count: the middle row stays",
         {3, 1, 3, 8, kTopRowFirst, {}, {1, 2, 3}},
         {3, 2, 1}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = load(c.file.bytes());
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->status, engine::kTgaOk);
        EXPECT_EQ(image->type, c.file.type);
        EXPECT_EQ(image->width, c.file.width);
        EXPECT_EQ(image->height, c.file.height);
        EXPECT_EQ(image->pixelDepth, c.file.depth);
        EXPECT_EQ(image->flipped, 0);
        EXPECT_EQ(pixels(*image), c.expected);
    }
}

// A packet byte with the high bit set repeats one pixel (low bits + 1) times; with the bit clear
// it is followed by (low bits + 1) raw pixels. So 0x82 gives three copies of (1,2,3), and 0x01
// gives two raw pixels. Packets that run past the picture's pixel count stop at its end.
TEST(TgaLoader, UnpacksRunLengthPacketsWithinThePicture) {
    struct RunCase {
        std::string name;
        TgaFile file;
        Bytes expected;
    };
    const std::vector<RunCase> cases = {
        {"run of three, then two raw pixels",
         {10, 5, 1, 24, 0, {}, {0x82, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9}},
         {3, 2, 1, 3, 2, 1, 3, 2, 1, 6, 5, 4, 9, 8, 7}},
        {"a run longer than the picture stops at its end",
         {10, 2, 1, 32, 0, {}, {0xFF, 1, 2, 3, 4}},
         {3, 2, 1, 4, 3, 2, 1, 4}},
        {"a raw packet longer than the picture stops at its end",
         {10, 2, 1, 24, 0, {}, {0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
         {3, 2, 1, 6, 5, 4}},
        {"packets start after the image ID; top-down rows reversed",
         {10, 1, 2, 24, kTopRowFirst, {0xEE, 0xEE}, {0x01, 1, 2, 3, 4, 5, 6}},
         {6, 5, 4, 3, 2, 1}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = load(c.file.bytes());
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->status, engine::kTgaOk);
        EXPECT_EQ(pixels(*image), c.expected);
    }
}

// Every refusal returns an image with a status and no pixels. Only a null buffer returns no image
// at all.
TEST(TgaLoader, RefusesBrokenAndUnsupportedFilesWithAStatus) {
    const TgaFile good{2, 2, 2, 24, 0, {}, Bytes(12, 7)};
    const Bytes goodBytes = good.bytes();
    // Removing one byte leaves 11 of the 12 pixel bytes.
    const Bytes truncated(goodBytes.begin(), goodBytes.end() - 1);
    // Three ID bytes plus 10 data bytes make 31 bytes, while the header needs 18 + 3 + 12 = 33.
    TgaFile idPastEnd = good;
    idPastEnd.imageId = Bytes(3, 0);
    idPastEnd.data.resize(10);
    TgaFile colourMapped = good;
    colourMapped.type = 1;
    TgaFile colourMappedRuns = good;
    colourMappedRuns.type = 9;
    TgaFile deep = good;
    deep.depth = 40;
    TgaFile noWidth = good;
    noWidth.width = 0;
    TgaFile negativeHeight = good;
    negativeHeight.height = -2;
    TgaFile noDepth = good;
    noDepth.depth = 0;
    // 32767 x 32767 x 4 bytes: refused from the header alone, before any allocation.
    TgaFile huge{10, 32767, 32767, 32, 0, {}, {0x80, 1, 2, 3, 4}};
    // Four pixels; packets that fill three, ending inside a pixel or after a whole packet.
    TgaFile runsOut{10, 4, 1, 24, 0, {}, {0x81, 1, 2, 3, 0x01, 4, 5, 6, 7}};
    // A run of three fills three of the four pixels, and the data ends right after the packet.
    TgaFile runsOutAtAPacket{10, 4, 1, 24, 0, {}, {0x82, 1, 2, 3}};
    // 23 bytes claiming 16383 x 4096 x 32 bits (268 MB): one packet of 128 pixels is not 8M.
    TgaFile claimsMuch{10, 16383, 4096, 32, 0, {}, {0xFF, 1, 2, 3, 4}};

    struct Refusal {
        std::string name;
        Bytes file;
        int status;
    };
    const std::vector<Refusal> refusals = {
        {"17 bytes", Bytes(goodBytes.begin(), goodBytes.begin() + 17), engine::kTgaHeaderError},
        {"pixel data one byte short", truncated, engine::kTgaReadError},
        {"image ID leaves the pixel data short", idPastEnd.bytes(), engine::kTgaReadError},
        {"colour-mapped", colourMapped.bytes(), engine::kTgaColorMapped},
        {"run-length colour-mapped", colourMappedRuns.bytes(), engine::kTgaUnsupportedType},
        {"pixel depth above 32", deep.bytes(), engine::kTgaUnsupportedType},
        {"zero width", noWidth.bytes(), engine::kTgaHeaderError},
        {"negative height", negativeHeight.bytes(), engine::kTgaHeaderError},
        {"zero pixel depth", noDepth.bytes(), engine::kTgaHeaderError},
        {"larger than any decoder allocates", huge.bytes(), engine::kTgaHeaderError},
        {"run-length data ends inside a packet", runsOut.bytes(), engine::kTgaReadError},
        {"run-length data ends after a packet", runsOutAtAPacket.bytes(), engine::kTgaReadError},
        {"run-length data far shorter than the picture", claimsMuch.bytes(), engine::kTgaReadError},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const auto image = load(r.file);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->status, r.status);
        EXPECT_EQ(image->pixels, nullptr);
    }
    EXPECT_EQ(engine::tgaLoadBuffer(nullptr, 18), nullptr);
}

// Loads in separate steps: the header alone, then the pixel data into a buffer the caller
// provides, then the flip.
TEST(TgaLoader, LoadsTheHeaderAndDataInSteps) {
    const Bytes file = TgaFile{2, 1, 1, 24, kTopRowFirst, {'x'}, {1, 2, 3}}.bytes();
    engine::TgaImage image;
    EXPECT_FALSE(engine::tgaLoadHeader(file.data(), 17, &image));
    ASSERT_TRUE(engine::tgaLoadHeader(file.data(), file.size(), &image));
    EXPECT_EQ(image.imageIdLength, 1);
    EXPECT_EQ(image.flipped, 1);

    // The caller allocates width * height * depth / 8 = 1 * 1 * 3 bytes before tgaLoadImageData
    // writes into them.
    image.pixels = static_cast<unsigned char*>(std::malloc(3));
    // One byte short of the full file, so the third pixel byte is missing and the load fails.
    EXPECT_FALSE(engine::tgaLoadImageData(file.data(), file.size() - 1, &image));
    ASSERT_TRUE(engine::tgaLoadImageData(file.data(), file.size(), &image));
    EXPECT_EQ(pixels(image), (Bytes{3, 2, 1}));
    // The single row needs no reordering; the flip only clears the flag that tgaLoadHeader set
    // from the descriptor.
    engine::tgaFlipImage(&image);
    EXPECT_EQ(image.flipped, 0);
}

} // namespace
