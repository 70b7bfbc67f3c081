// Every kind of file the loader accepts decodes to the expected size, format, levels, flag and
// pixels; every truncated or corrupted one is refused and leaves the image empty.

#include "ImageFixtures.h"

#include "engine/foundation/ZipUtils.h"
#include "engine/rendering/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using engine::Image;
using engine::PixelFormat;
using namespace imagefixtures;

// The kind of the innermost file, from the fixture's name ("gzip-png-rgba" is a PNG).
Image::Format kindOf(std::string name) {
    // Each wrapper prefix is stripped at most once, so "gzip-png-rgba" becomes "png-rgba" before
    // its kind is looked up.
    for (const char* wrapper : {"gzip-", "enzp-", "enz-"}) {
        if (name.rfind(wrapper, 0) == 0) name.erase(0, std::strlen(wrapper));
    }
    // Matched by prefix in order, so "pvr2-..." and "pvr3-..." both map to PVR, "pkm" maps to ETC
    // and "ktx" to ATITC; a name with no listed prefix gives UNKNOWN.
    const struct {
        const char* prefix;
        Image::Format format;
    } kinds[] = {{"png", Image::Format::PNG},   {"jpeg", Image::Format::JPG}, {"tiff", Image::Format::TIFF},
                 {"webp", Image::Format::WEBP}, {"pvr", Image::Format::PVR},  {"pkm", Image::Format::ETC},
                 {"dds", Image::Format::S3TC},  {"ktx", Image::Format::ATITC}, {"tga", Image::Format::TGA}};
    for (const auto& kind : kinds) {
        if (name.rfind(kind.prefix, 0) == 0) return kind.format;
    }
    return Image::Format::UNKNOWN;
}

::testing::AssertionResult pixelMatches(const Image& image, const Sample& sample) {
    // The size comes from the decoded render format. A format below 8 bits a pixel gives 0, the
    // channel-count check then fails, and the sample is reported as not in the data.
    const int size = bytesPerPixel(image.getRenderFormat());
    // Rows are taken as tightly packed: pixel (2, 1) of a 5-wide RGB image starts at (1 x 5 + 2) x
    // 3 = 21.
    const std::size_t offset = (static_cast<std::size_t>(sample.y) * image.getWidth() + sample.x) * size;
    if (size != static_cast<int>(sample.pixel.size()) || offset + size > static_cast<std::size_t>(image.getDataLen())) {
        return ::testing::AssertionFailure() << "pixel (" << sample.x << ", " << sample.y << ") is not in the data";
    }
    for (int c = 0; c < size; ++c) {
        const int actual = image.getData()[offset + c];
        // Each channel may differ by up to the sample's tolerance, which lets the JPEG and lossy
        // WebP samples pass within a few steps.
        if (std::abs(actual - sample.pixel[c]) > sample.tolerance) {
            return ::testing::AssertionFailure() << "pixel (" << sample.x << ", " << sample.y << ") channel " << c
                                                 << " is " << actual << ", expected " << int{sample.pixel[c]};
        }
    }
    return ::testing::AssertionSuccess();
}

// This is the state a refused decode must leave: no data, zero size, no format and no levels.
void expectEmpty(const Image& image) {
    EXPECT_EQ(image.getData(), nullptr);
    EXPECT_EQ(image.getDataLen(), 0);
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getHeight(), 0);
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::NONE);
    EXPECT_EQ(image.getNumberOfMipmaps(), 0);
}

class ImageDecoding : public ::testing::Test {
protected:
    // Every test starts with the key set, and TearDown removes it so it does not carry over into
    // other suites.
    void SetUp() override { engine::ZipUtils::setENZKey({kEnzKey[0], kEnzKey[1], kEnzKey[2], kEnzKey[3]}); }
    void TearDown() override { engine::ZipUtils::clearENZKey(); }
};

TEST_F(ImageDecoding, EveryKindOfFileDecodesToItsSizeFormatLevelsFlagAndPixels) {
    for (const NamedFile& file : everyKindOfFile()) {
        SCOPED_TRACE(file.name);
        Image image;
        ASSERT_TRUE(image.initWithImageData(file.bytes.data(), static_cast<ssize_t>(file.bytes.size())));
        EXPECT_EQ(image.getFileType(), kindOf(file.name));
        EXPECT_EQ(image.getWidth(), file.width);
        EXPECT_EQ(image.getHeight(), file.height);
        EXPECT_EQ(image.getRenderFormat(), file.format);
        EXPECT_EQ(image.getNumberOfMipmaps(), file.levels);
        EXPECT_EQ(image.hasPremultipliedAlpha(), file.premultiplied);
        // No GPU extensions are gathered in this suite, so every fixture, block formats included,
        // is expected to report itself as not compressed.
        EXPECT_FALSE(image.isCompressed());
        // Level 0 is the data; single pictures hold exactly their pixels.
        if (file.levels > 0) {
            EXPECT_EQ(image.getMipmaps()[0].bytes, image.getData());
        } else {
            // A single picture holds only its pixels: png-rgb is 5 x 3 x 3 = 45 bytes.
            EXPECT_EQ(image.getDataLen(), static_cast<ssize_t>(file.width) * file.height * bytesPerPixel(file.format));
        }
        for (const Sample& sample : file.samples) EXPECT_TRUE(pixelMatches(image, sample));
    }
}

TEST_F(ImageDecoding, TruncatedFilesOfEveryKindAreRefused) {
    for (const NamedFile& file : everyKindOfFile()) {
        // Three cuts per file: 12 bytes, half and three quarters. For the 26-byte tga-rle these
        // are 12, 13 and 19.
        for (const std::size_t length : {std::size_t{12}, file.bytes.size() / 2, file.bytes.size() * 3 / 4}) {
            // Flagged files are only expected to fail when cut to at most 18 bytes, the TGA
            // header's size, so tga-rle's 19-byte cut is skipped.
            if (file.loadsWhenCut && length > 18) continue;
            SCOPED_TRACE(file.name + " cut to " + std::to_string(length) + " bytes");
            Image image;
            EXPECT_FALSE(image.initWithImageData(file.bytes.data(), static_cast<ssize_t>(length)));
            expectEmpty(image);
        }
    }
}

// Finds `tag` in the file; the corruption goes at that place plus `offset`.
std::size_t positionOf(const Bytes& bytes, const Bytes& tag) {
    const auto found = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
    // A missing tag records a failure and returns the file's length. The ASSERT_LE in the caller
    // then stops that case instead of writing past the end.
    EXPECT_NE(found, bytes.end());
    return static_cast<std::size_t>(found - bytes.begin());
}

struct Corruption {
    const char* file;
    const char* what;
    Bytes anchor;     // the bytes whose first place the offset counts from (empty: the start)
    long offset;      // from the anchor; below zero, from the end of the file
    Bytes replacement;
    std::size_t cutTo = 0; // when not 0, the file is cut to this length instead
};

Bytes le32(uint32_t value) {
    Bytes out;
    // Low byte first: le32(341) is 0x55, 0x01, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
    return out;
}

TEST_F(ImageDecoding, CorruptedFilesOfEveryKindAreRefused) {
    // Unanchored offsets are header positions as the fixture builders lay them out. In version 2
    // PVR the word at 20 is the data length, 340 for the four RGBA8888 levels, so 341 claims one
    // byte more than the file holds. In version 3 PVR, 44 holds the level count and 48 the
    // metadata length. In DDS, 84 holds the four-character code, and in KTX, 56 is the level
    // count.
    const Corruption corruptions[] = {
        {"png-rgba", "image data whose checksum fails", {'I', 'D', 'A', 'T'}, 6, {0x5A, 0xA5}},
        {"png-rgb", "a width of zero", {'I', 'H', 'D', 'R'}, 4, {0, 0, 0, 0}},
        {"jpeg-rgb", "a frame height of zero", {0xFF, 0xC0}, 5, {0, 0}},
        {"jpeg-progressive", "a frame height of zero", {0xFF, 0xC2}, 5, {0, 0}},
        {"jpeg-grey", "a quantisation table of unknown precision", {0xFF, 0xDB}, 4, {0x70}},
        {"tiff-rgba-le", "a directory past the end", {}, 4, le32(0xFFFFFF00)},
        {"tiff-rgb-be", "a directory past the end", {}, 4, {0xFF, 0xFF, 0xFF, 0x00}},
        {"webp-lossless", "a broken lossless signature", {'V', 'P', '8', 'L'}, 8, {0x00}},
        {"webp-lossy", "a broken key frame start code", {'V', 'P', '8', ' '}, 11, {0x00, 0x00, 0x00}},
        {"pvr2-rgba8888-mipmaps", "an unknown pixel format code", {}, 16, le32(0x14)},
        {"pvr2-rgba8888-mipmaps", "a data length past the end", {}, 20, le32(341)},
        {"pvr2-i8", "a height needing more bytes than the levels hold", {}, 4, le32(8)},
        {"pvr2-pvrtc4-mipmaps", "a width needing more blocks", {}, 8, le32(64)},
        {"pvr3-etc1-mipmaps", "more than 16 levels", {}, 44, le32(17)},
        {"pvr3-etc1-mipmaps", "no level", {}, 44, le32(0)},
        {"pvr3-etc1-mipmaps", "a third level past the end", {}, 44, le32(3)},
        {"pvr3-rgba8888-metadata", "metadata past the end", {}, 48, le32(0xFFFFFFF0)},
        {"pvr3-rgba8888-metadata", "S3TC blocks", {}, 8, {7, 0, 0, 0, 0, 0, 0, 0}},
        {"pvr3-pvrtc4", "a width that is no power of two", {}, 28, le32(12)},
        {"pvr3-l8a8", "a width of zero", {}, 28, le32(0)},
        {"pkm-etc1", "a size needing more blocks", {}, 8, {0, 12, 0, 12, 0, 12, 0, 12}},
        {"pkm-etc1", "an extended width that does not fit the width", {}, 8, {0, 4}},
        {"dds-dxt1-mipmaps", "a pixel format that is not S3TC", {}, 84, {'D', 'X', 'T', '2'}},
        {"dds-dxt1-mipmaps", "more than 16 levels", {}, 28, le32(17)},
        {"dds-dxt1-mipmaps", "a height needing more blocks", {}, 12, le32(0x10000)},
        {"dds-dxt3", "a width of zero", {}, 16, le32(0)},
        {"dds-dxt5", "a header cut short", {}, 0, {}, 100},
        {"ktx-atc-rgb-mipmaps", "an internal format that is not ATC", {}, 28, le32(0x8C94)},
        {"ktx-atc-rgb-mipmaps", "key/value data past the end", {}, 60, le32(0xFFFFFFF0)},
        {"ktx-atc-rgb-mipmaps", "no level", {}, 56, le32(0)},
        {"ktx-atc-explicit", "a width needing more blocks", {}, 36, le32(0x7FFFFFFF)},
        {"ktx-atc-interpolated", "a fifth level past the end", {}, 56, le32(5)},
        {"tga-24", "a colour-mapped type", {}, 2, {1}},
        {"tga-24", "a width of zero", {}, 12, {0, 0}},
        {"tga-32-flipped", "a negative height", {}, 14, {0xFE, 0xFF}},
        {"tga-rle", "a depth above 32 bits", {}, 16, {48}},
        {"tga-grey", "grey of 16 bits with the data of 8", {}, 16, {16}},
        {"gzip-png-rgba", "a failing checksum", {}, -8, {0x5A, 0xA5}},
        {"enz-png-rgba", "a version above 2", {}, 6, {0, 3}},
        {"enzp-png-rgba", "a compression type other than zlib", {}, 4, {0, 1}},
    };
    const std::vector<NamedFile> files = everyKindOfFile();
    for (const Corruption& corruption : corruptions) {
        SCOPED_TRACE(std::string(corruption.file) + " with " + corruption.what);
        const auto file = std::find_if(files.begin(), files.end(),
                                       [&corruption](const NamedFile& f) { return f.name == corruption.file; });
        ASSERT_NE(file, files.end());
        Bytes bytes = file->bytes;
        // A cut case only shortens the file; dds-dxt5 at 100 bytes ends before the 128 bytes of
        // its header.
        if (corruption.cutTo != 0) {
            bytes.resize(corruption.cutTo);
        } else {
            // A negative offset counts from the end, so the gzip case at -8 overwrites the first
            // two of the last eight bytes. Otherwise the base is 0 or the anchor's first place;
            // for example, 4 past "IHDR" is the PNG width.
            const long base = corruption.offset < 0 ? static_cast<long>(bytes.size())
                              : corruption.anchor.empty() ? 0
                                                          : static_cast<long>(positionOf(bytes, corruption.anchor));
            const std::size_t at = static_cast<std::size_t>(base + corruption.offset);
            ASSERT_LE(at + corruption.replacement.size(), bytes.size());
            std::copy(corruption.replacement.begin(), corruption.replacement.end(), bytes.begin() + at);
        }
        Image image;
        // Every corruption must be refused and must leave the image as empty as one that was never
        // loaded.
        EXPECT_FALSE(image.initWithImageData(bytes.data(), static_cast<ssize_t>(bytes.size())));
        expectEmpty(image);
    }
}

TEST_F(ImageDecoding, EncipheredFilesNeedTheirKey) {
    const std::vector<NamedFile> files = everyKindOfFile();
    const auto file = std::find_if(files.begin(), files.end(), [](const NamedFile& f) { return f.name == "enzp-png-rgba"; });
    ASSERT_NE(file, files.end());
    // everyKindOfFile sets the key while wrapping the enzp fixture, so the clear has to come after
    // the list is built and before the decode.
    engine::ZipUtils::clearENZKey();
    Image image;
    EXPECT_FALSE(image.initWithImageData(file->bytes.data(), static_cast<ssize_t>(file->bytes.size())));
    expectEmpty(image);
}

TEST_F(ImageDecoding, TheCallersBytesAreNotChangedByDeciphering) {
    const std::vector<NamedFile> files = everyKindOfFile();
    const auto file = std::find_if(files.begin(), files.end(), [](const NamedFile& f) { return f.name == "enzp-png-rgba"; });
    ASSERT_NE(file, files.end());
    const Bytes before = file->bytes;
    Image image;
    // After a successful decode, the caller's vector is compared byte for byte to show that the
    // deciphered words were not written back into it.
    ASSERT_TRUE(image.initWithImageData(file->bytes.data(), static_cast<ssize_t>(file->bytes.size())));
    EXPECT_EQ(file->bytes, before);
}

} // namespace
