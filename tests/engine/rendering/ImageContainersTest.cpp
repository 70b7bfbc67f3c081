// Mipmapped containers (PVR, DDS, KTX): how levels are cut from the payload, when they are
// decoded in software, the GPU capabilities that change it, and the size limits.

#include "ImageFixtures.h"

#include "engine/rendering/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Image;
using engine::PixelFormat;
using namespace imagefixtures;

bool decode(Image& image, const Bytes& file) {
    return image.initWithImageData(file.data(), static_cast<ssize_t>(file.size()));
}

// Lists each level's length in table order; a file with no level table, such as the PKM picture
// below, gives an empty list.
std::vector<int> levelLengths(const Image& image) {
    std::vector<int> lengths;
    for (int i = 0; i < image.getNumberOfMipmaps(); ++i) lengths.push_back(image.getMipmaps()[i].length);
    return lengths;
}

// Offsets of the levels in the image's data: levels that were not decoded point into it.
std::vector<long> levelOffsets(const Image& image) {
    std::vector<long> offsets;
    // Each value is a pointer difference from getData(), so 0, 256, 320, 336 means the four levels
    // lie back to back in one buffer.
    for (int i = 0; i < image.getNumberOfMipmaps(); ++i) offsets.push_back(image.getMipmaps()[i].bytes - image.getData());
    return offsets;
}

TEST(ImagePvr, UncompressedLevelsPointIntoTheDataAndTheLastOneIsCutToWhatRemains) {
    // Levels of 8 x 8, 4 x 4, 2 x 2 and 1 x 1 at 4 bytes a pixel take 256, 64, 16 and 4 bytes.
    // Each offset is the running total of the lengths before it, and 340 is their sum.
    const Bytes payload = concat({pattern(8, 8, 4), pattern(4, 4, 4), pattern(2, 2, 4), pattern(1, 1, 4)});
    Image image;
    ASSERT_TRUE(decode(image, pvrV2(8, 8, 0x12, payload)));
    EXPECT_EQ(levelLengths(image), (std::vector<int>{256, 64, 16, 4}));
    EXPECT_EQ(levelOffsets(image), (std::vector<long>{0, 256, 320, 336}));
    EXPECT_EQ(image.getDataLen(), 340);
}

TEST(ImagePvr, PvrtcWithoutGpuSupportBecomesRgbaLevelsOfTheirOwn) {
    Image image;
    // Sixteen 8-byte blocks make four levels of 2 x 2 blocks. With no PVRTC extension they come
    // out as RGBA levels from 8 x 8 down to 1 x 1, and only level 0 is the image data, so the data
    // length is 256 and not 340.
    ASSERT_TRUE(decode(image, pvrV2(8, 8, 0x19, repeat(pvrtcWhiteBlock(), 16))));
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(levelLengths(image), (std::vector<int>{256, 64, 16, 4}));
    EXPECT_EQ(image.getData(), image.getMipmaps()[0].bytes);
    EXPECT_EQ(image.getDataLen(), 256);
}

TEST(ImagePvr, PvrtcWithGpuSupportStaysCompressed) {
    // Scoped over the whole test, so both decodes below see the PVRTC extension; its destructor
    // tears the configuration down again.
    ScopedGpuExtensions gpu(kPvrtcExtension);
    Image v2;
    ASSERT_TRUE(decode(v2, pvrV2(8, 8, 0x19, repeat(pvrtcWhiteBlock(), 16))));
    EXPECT_EQ(v2.getRenderFormat(), PixelFormat::PVRTC4A);
    EXPECT_TRUE(v2.isCompressed());
    // Kept compressed, each level is the four 8-byte blocks it was cut from, and the levels stay
    // back to back in the data.
    EXPECT_EQ(levelLengths(v2), (std::vector<int>{32, 32, 32, 32}));
    EXPECT_EQ(levelOffsets(v2), (std::vector<long>{0, 32, 64, 96}));

    Image v3;
    // At 2 bits a pixel a 16 x 8 level needs four blocks, the same 32 bytes that an 8 x 8 level
    // takes at 4 bits.
    ASSERT_TRUE(decode(v3, pvrV3(16, 8, kPvr3Pvrtc2RGB, 1, repeat(pvrtcWhiteBlock(), 4))));
    EXPECT_EQ(v3.getRenderFormat(), PixelFormat::PVRTC2);
    EXPECT_EQ(levelLengths(v3), (std::vector<int>{32}));
}

TEST(ImagePvr, Etc1LevelsAreAlwaysDecodedToRgb) {
    Image image;
    // Twenty blocks: sixteen for the 16 x 16 level and four for its 8 x 8 level. No extension is
    // set, and the output is expected as RGB888, 3 bytes a pixel.
    ASSERT_TRUE(decode(image, pvrV3(16, 16, kPvr3Etc1, 2, repeat(etc1Block(16, 8, 4), 20))));
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::RGB888);
    EXPECT_EQ(levelLengths(image), (std::vector<int>{768, 192}));
    // Byte 189 starts pixel 63 (63 x 3), the last pixel of the 8 x 8 level. Every block carries
    // the same 5-bit values, so bytes 0 and 2 are checked against etc1Channel of those values.
    const unsigned char* lastOfLevel1 = image.getMipmaps()[1].bytes + 189;
    EXPECT_EQ(lastOfLevel1[0], etc1Channel(16));
    EXPECT_EQ(lastOfLevel1[2], etc1Channel(4));
}

TEST(ImagePvr, Version2PremultipliedFlagFollowsTheProcessSetting) {
    const Bytes file = pvrV2(4, 4, 0x16, pattern(4, 4, 1));
    // The setting is read at decode time, so it is switched before each decode; it is left false
    // when the test ends.
    Image::setPVRImagesHavePremultipliedAlpha(true);
    Image premultiplied;
    ASSERT_TRUE(decode(premultiplied, file));
    Image::setPVRImagesHavePremultipliedAlpha(false);
    Image straight;
    ASSERT_TRUE(decode(straight, file));
    EXPECT_TRUE(premultiplied.hasPremultipliedAlpha());
    EXPECT_FALSE(straight.hasPremultipliedAlpha());
}

TEST(ImagePvr, EveryUncompressedVersion2FormatCodeMapsToItsTextureFormat) {
    ScopedGpuExtensions gpu(kBgraExtension);
    // Each code is paired with the render format it should give and its bytes per pixel, which
    // size a 2 x 2 pattern. Code 0x1A relies on the BGRA extension set above, and the decoded data
    // must equal the pixels byte for byte.
    const struct {
        uint8_t code;
        PixelFormat format;
        int bytesPerPixel;
    } cases[] = {{0x10, PixelFormat::RGBA4444, 2}, {0x11, PixelFormat::RGB5A1, 2}, {0x12, PixelFormat::RGBA8888, 4},
                 {0x13, PixelFormat::RGB565, 2},   {0x15, PixelFormat::RGB888, 3}, {0x16, PixelFormat::I8, 1},
                 {0x17, PixelFormat::AI88, 2},     {0x1A, PixelFormat::BGRA8888, 4}, {0x1B, PixelFormat::A8, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.code});
        const Bytes pixels = pattern(2, 2, c.bytesPerPixel);
        Image image;
        ASSERT_TRUE(decode(image, pvrV2(2, 2, c.code, pixels)));
        EXPECT_EQ(image.getRenderFormat(), c.format);
        EXPECT_EQ(Bytes(image.getData(), image.getData() + image.getDataLen()), pixels);
    }
}

TEST(ImagePvr, BgraNeedsGpuSupport) {
    const Bytes v2 = pvrV2(2, 2, 0x1A, pattern(2, 2, 4));
    const Bytes v3 = pvrV3(2, 2, kPvr3BGRA8888, 1, pattern(2, 2, 4));
    // One Image is reused. The first two decodes are refused without the extension, and the last
    // decode (v3) sets the render format checked at the end.
    Image image;
    EXPECT_FALSE(decode(image, v2));
    EXPECT_FALSE(decode(image, v3));
    ScopedGpuExtensions gpu(kBgraExtension);
    EXPECT_TRUE(decode(image, v2));
    EXPECT_TRUE(decode(image, v3));
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::BGRA8888);
}

TEST(ImagePvr, Version2SizesMustBePowersOfTwoUnlessTheGpuTakesAnySize) {
    // A width of 6 is not a power of two. The first decode runs with no ScopedGpuExtensions in
    // force and is refused.
    const Bytes file = pvrV2(6, 4, 0x16, pattern(6, 4, 1));
    Image image;
    EXPECT_FALSE(decode(image, file));
    ScopedGpuExtensions gpu("");
    EXPECT_TRUE(decode(image, file));
    EXPECT_EQ(image.getWidth(), 6);
}

TEST(ImagePvr, AFileOneByteShortOfItsLevelsIsRefused) {
    const Bytes payload = concat({pattern(4, 4, 4), pattern(2, 2, 4)});
    // The payload is 64 + 16 = 80 bytes for the 4 x 4 and 2 x 2 RGBA levels, so dropping the last
    // byte leaves level 1 one byte short.
    Bytes v3 = pvrV3(4, 4, kPvr3RGBA8888, 2, payload);
    Image image;
    EXPECT_TRUE(decode(image, v3));
    v3.pop_back();
    EXPECT_FALSE(decode(image, v3));

    // Four 8-byte blocks are exactly the 32 bytes that the header's data length announces, so
    // popping a byte leaves the file shorter than that length.
    Bytes v2 = pvrV2(8, 8, 0x19, repeat(pvrtcWhiteBlock(), 4));
    EXPECT_TRUE(decode(image, v2));
    v2.pop_back();
    EXPECT_FALSE(decode(image, v2));
}

TEST(ImagePvr, SixteenLevelsFitTheTableAndASeventeenthIsRefused) {
    // A 1 x 1 RGBA8888 level takes 2 x 2 pixels' worth of bytes: version 2 cuts levels until the
    // announced data is used up.
    Image image;
    // 256 bytes give sixteen 16-byte levels, which fills the table; 272 bytes would need a
    // seventeenth.
    ASSERT_TRUE(decode(image, pvrV2(1, 1, 0x12, Bytes(16 * 16, 7))));
    EXPECT_EQ(image.getNumberOfMipmaps(), Image::kMaxMipmaps);
    EXPECT_FALSE(decode(image, pvrV2(1, 1, 0x12, Bytes(17 * 16, 7))));
}

TEST(ImageDds, Dxt1LevelsAreDecodedIntoOneBufferAndSmallLevelsStayZero) {
    const Bytes level0 = repeat(colourBlock(0xF800, 0x001F, 0), 4);
    const Bytes small = colourBlock(0xFFFF, 0xFFFF, 0);
    Image image;
    // Level 1's single block has c0 0xFFFF and every index 0, so its first byte is red 31 expanded
    // to 248. The 2 x 2 and 1 x 1 levels still get their 16 and 4 bytes in the shared buffer.
    ASSERT_TRUE(decode(image, dds(8, 8, 4, "DXT1", concat({level0, colourBlock(0xFFFF, 0, 0), small, small}))));
    EXPECT_EQ(levelLengths(image), (std::vector<int>{256, 64, 16, 4}));
    EXPECT_EQ(levelOffsets(image), (std::vector<long>{0, 256, 320, 336}));
    EXPECT_EQ(image.getDataLen(), 340);
    EXPECT_EQ(image.getMipmaps()[1].bytes[0], 248);
    // Levels narrower than a block get no texel.
    EXPECT_EQ(Bytes(image.getData() + 320, image.getData() + 340), Bytes(20, 0));
}

TEST(ImageDds, WithGpuSupportTheLevelsAreTheBlocks) {
    ScopedGpuExtensions gpu(kS3tcExtension);
    const Bytes block = colourBlock(0xF800, 0x001F, 0);
    Image image;
    // Seven blocks: four for 8 x 8 and one each for 4 x 4, 2 x 2 and 1 x 1, because a level
    // smaller than a block still takes a whole 8-byte block.
    ASSERT_TRUE(decode(image, dds(8, 8, 4, "DXT1", repeat(block, 7))));
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::S3TC_DXT1);
    EXPECT_FALSE(image.isCompressed()); // no texture format takes it
    EXPECT_EQ(levelLengths(image), (std::vector<int>{32, 8, 8, 8}));
    EXPECT_EQ(levelOffsets(image), (std::vector<long>{0, 32, 40, 48}));

    // A 4 x 4 DXT5 level is one 16-byte block, built here from two colour blocks, so there is a
    // single level of 16 bytes.
    ASSERT_TRUE(decode(image, dds(4, 4, 1, "DXT5", repeat(block, 2))));
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::S3TC_DXT5);
    EXPECT_EQ(levelLengths(image), (std::vector<int>{16}));
}

TEST(ImageDds, TheChainEndsAtOnePixelWhateverTheHeaderAnnounces) {
    Image image;
    // An 8 x 8 image halves to 4, 2 and 1 pixels, so the header's count of 10 is cut to 4 levels,
    // and seven blocks cover them.
    ASSERT_TRUE(decode(image, dds(8, 8, 10, "DXT1", repeat(colourBlock(0, 0, 0), 7))));
    EXPECT_EQ(image.getNumberOfMipmaps(), 4);
}

TEST(ImageDds, NonSquareChainsKeepOnePixelOnTheShortSide) {
    Image image;
    // 8 x 2 halves to 4 x 1 and then keeps height 1 for 2 x 1 and 1 x 1. Level 0 spans two blocks
    // and each other level one, five in all.
    ASSERT_TRUE(decode(image, dds(8, 2, 4, "DXT1", repeat(colourBlock(0, 0, 0), 5))));
    EXPECT_EQ(levelLengths(image), (std::vector<int>{8 * 2 * 4, 4 * 1 * 4, 2 * 1 * 4, 1 * 1 * 4}));
}

TEST(ImageKtx, WithGpuSupportTheLevelsSkipEachImageSizeWord) {
    ScopedGpuExtensions gpu(kAtcExtension);
    const Bytes block = colourBlock(0x7C00, 0x001F, 0);
    Image image;
    // Each level follows its own 4-byte size word, so the offsets advance by the previous level
    // plus that word: 32 + 4 = 36, then 36 + 8 + 4 = 48, then 48 + 8 + 4 = 60.
    ASSERT_TRUE(decode(image, ktx(8, 8, kAtcRGB, {repeat(block, 4), block, block, block}, 8)));
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::ATC_RGB);
    EXPECT_EQ(levelLengths(image), (std::vector<int>{32, 8, 8, 8}));
    EXPECT_EQ(levelOffsets(image), (std::vector<long>{0, 36, 48, 60}));

    ASSERT_TRUE(decode(image, ktx(4, 4, kAtcInterpolatedAlpha, {repeat(block, 2)})));
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::ATC_INTERPOLATED_ALPHA);
    ASSERT_TRUE(decode(image, ktx(4, 4, kAtcExplicitAlpha, {repeat(block, 2)})));
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::ATC_EXPLICIT_ALPHA);
}

TEST(ImageKtx, AFileOneByteShortOfItsLastLevelIsRefused) {
    const Bytes block = colourBlock(0x7C00, 0x001F, 0);
    // Two levels of 32 and 8 bytes, each behind its size word, after 4 bytes of key/value data;
    // cutting one byte leaves the last level short.
    Bytes file = ktx(8, 8, kAtcRGB, {repeat(block, 4), block}, 4);
    Image image;
    EXPECT_TRUE(decode(image, file));
    file.pop_back();
    EXPECT_FALSE(decode(image, file));
}

TEST(ImagePkm, DecodesOnlyThePixelsInsideTheSize) {
    Image image;
    // 5 x 5 pads to 8 x 8, four blocks, but only the 25 pixels inside the size are kept at 3 bytes
    // each, and no level table is made.
    ASSERT_TRUE(decode(image, pkm(5, 5, repeat(etc1Block(31, 31, 31), 4))));
    EXPECT_EQ(image.getDataLen(), 5 * 5 * 3);
    EXPECT_EQ(image.getNumberOfMipmaps(), 0);
}

} // namespace
