// Recognition by the first bytes, loading through the file utilities, raw pixels, device
// formats, and the TGA records the image refuses.

#include "ImageFixtures.h"

#include "engine/platform/FileUtils.h"
#include "engine/rendering/Image.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Image;
using engine::PixelFormat;
using namespace imagefixtures;

// Copies every byte, zeros included, into a string so that the temporary directory can write the
// encoded picture as a file.
std::string asText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Each case pairs the first bytes of a buffer with the kind that detectFormat should report. The
// one-byte-shorter PNG and JPEG entries show how long each signature check needs the buffer to be.
// A TIFF signature must pair "II" with 0x2A, 0 and "MM" with 0, 0x2A. RIFF counts only with "WEBP"
// at offset 8.
TEST(ImageRecognition, TheFirstBytesNameTheKind) {
    const Bytes pvr2 = pvrV2(1, 1, 0x12, Bytes(16, 0));
    const Bytes pvr3 = pvrV3(1, 1, kPvr3RGBA8888, 1, Bytes(16, 0));
    const struct {
        Bytes bytes;
        Image::Format format;
    } cases[] = {
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0}, Image::Format::PNG},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, Image::Format::UNKNOWN}, // 9 bytes needed
        {{0xFF, 0xD8, 0xFF, 0xE0, 0}, Image::Format::JPG},
        {{0xFF, 0xD8, 0xFF, 0xE0}, Image::Format::UNKNOWN},
        {{'I', 'I', 0x2A, 0, 8}, Image::Format::TIFF},
        {{'M', 'M', 0, 0x2A, 0}, Image::Format::TIFF},
        {{'I', 'I', 0, 0x2A, 0}, Image::Format::UNKNOWN},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 0}, Image::Format::WEBP},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0}, Image::Format::UNKNOWN},
        {pvr2, Image::Format::PVR},
        {pvr3, Image::Format::PVR},
        {Bytes(pvr3.begin(), pvr3.begin() + 51), Image::Format::UNKNOWN}, // 52 bytes needed
        {pkm(4, 4, {}), Image::Format::ETC},
        {{'P', 'K', 'M', ' ', '1', '0', 0, 0, 0, 8, 0, 4, 0, 4, 0, 4}, Image::Format::UNKNOWN}, // extended width 8 for 4
        {{'D', 'D', 'S'}, Image::Format::S3TC},
        {{0xAB, 'K', 'T', 'X'}, Image::Format::ATITC},
        {{1, 2, 3, 4}, Image::Format::UNKNOWN},
    };
    for (const auto& c : cases) {
        // Prints the bytes of the current case, so a failure names its input.
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(Image::detectFormat(c.bytes.data(), static_cast<ssize_t>(c.bytes.size())), c.format);
    }
}

// A null pointer with a nonzero length and a zero length are both refused. Four unknown bytes fall
// through to TGA and fail its 18-byte header, and the file type stays UNKNOWN.
TEST(ImageRecognition, NothingToDecodeIsRefused) {
    const unsigned char fourBytes[] = {1, 2, 3, 4};
    Image image;
    EXPECT_FALSE(image.initWithImageData(nullptr, 10));
    EXPECT_FALSE(image.initWithImageData(fourBytes, 0));
    // Unknown data is tried as TGA, whose header needs 18 bytes.
    EXPECT_FALSE(image.initWithImageData(fourBytes, sizeof fourBytes));
    EXPECT_EQ(image.getFileType(), Image::Format::UNKNOWN);
}

TEST(ImageFiles, AFileIsFoundThroughTheFileUtilitiesAndRecognisedByItsBytesNotItsName) {
    testsupport::TempDir resources;
    testsupport::ScopedEnv resourceRoot("TURNKICK_RESOURCES", resources.path());
    // Drops the file utilities singleton so the next use builds it again and reads the resource
    // root just set in the environment.
    engine::FileUtils::destroyInstance();
    // The file is named .jpg but holds a PNG, so the expected PNG kind comes from the bytes.
    const std::string fullPath = resources.write("pictures/logo.jpg", asText(encodePng(2, 2, 3, pattern(2, 2, 3))));

    Image image;
    ASSERT_TRUE(image.initWithImageFile("pictures/logo.jpg"));
    EXPECT_EQ(image.getFileType(), Image::Format::PNG);
    EXPECT_EQ(image.getFilePath(), fullPath);
    EXPECT_EQ(image.getWidth(), 2);

    Image onLoaderThread;
    // The thread-safe loader is given the full path that the lookup above resolved.
    ASSERT_TRUE(onLoaderThread.initWithImageFileThreadSafe(fullPath));
    EXPECT_EQ(onLoaderThread.getFilePath(), fullPath);

    Image missing;
    EXPECT_FALSE(missing.initWithImageFile("pictures/missing.png"));
    EXPECT_FALSE(missing.initWithImageFileThreadSafe(resources.file("missing.png")));
    EXPECT_EQ(missing.getData(), nullptr);
    // Drops the singleton again so later tests do not keep the temporary root, which is removed at
    // scope end.
    engine::FileUtils::destroyInstance();
}

TEST(ImageRawData, CopiesWidthTimesHeightRgbaPixels) {
    const Bytes pixels = pattern(3, 2, 4);
    Image image;
    // The pixels are 3 x 2 RGBA at 8 bits, 24 bytes. The last argument marks them premultiplied.
    ASSERT_TRUE(image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 3, 2, 8, true));
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::RGBA8888);
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    EXPECT_EQ(Bytes(image.getData(), image.getData() + image.getDataLen()), pixels);
    // The image holds its own copy, not the caller's buffer.
    EXPECT_NE(image.getData(), pixels.data());
}

TEST(ImageRawData, RefusesEmptySizesAndBuffersShorterThanThePixels) {
    const Bytes pixels = pattern(3, 2, 4);
    const ssize_t length = static_cast<ssize_t>(pixels.size());
    const struct {
        ssize_t length;
        int width;
        int height;
    } cases[] = {{length, 0, 2}, {length, 3, 0}, {length, -3, -2}, {length - 1, 3, 2}, {length, 3, 3},
                 {length, 0x10000, 0x10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Image image;
        EXPECT_FALSE(image.initWithRawData(pixels.data(), c.length, c.width, c.height, 8, false));
        // A refused call leaves no data behind.
        EXPECT_EQ(image.getData(), nullptr);
    }
}

// With no capabilities, PVRTC is widened to RGBA8888 while DXT3 and RGB565 pass through unchanged.
// The PVRTC extension keeps PVRTC but does not keep ETC. The scoped extensions are removed when
// the test ends.
TEST(ImageDeviceFormats, PvrtcStaysOnlyWhereTheGpuSamplesItAndEtcAlwaysBecomesRgb) {
    EXPECT_EQ(Image::getDevicePixelFormat(PixelFormat::PVRTC4A), PixelFormat::RGBA8888);
    EXPECT_EQ(Image::getDevicePixelFormat(PixelFormat::PVRTC2), PixelFormat::RGBA8888);
    EXPECT_EQ(Image::getDevicePixelFormat(PixelFormat::ETC), PixelFormat::RGB888);
    EXPECT_EQ(Image::getDevicePixelFormat(PixelFormat::S3TC_DXT3), PixelFormat::S3TC_DXT3);
    EXPECT_EQ(Image::getDevicePixelFormat(PixelFormat::RGB565), PixelFormat::RGB565);
    ScopedGpuExtensions gpu(kPvrtcExtension);
    EXPECT_EQ(Image::getDevicePixelFormat(PixelFormat::PVRTC4A), PixelFormat::PVRTC4A);
    EXPECT_EQ(Image::getDevicePixelFormat(PixelFormat::PVRTC2), PixelFormat::PVRTC2);
    EXPECT_EQ(Image::getDevicePixelFormat(PixelFormat::ETC), PixelFormat::RGB888);
}

TEST(ImageTga, LoadedRecordsWithoutATextureFormatAreRefused) {
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"grey of 16 bits", tga(3, 2, 1, 16, 0, Bytes(4, 9))},
        {"true colour of 8 bits", tga(2, 2, 1, 8, 0, Bytes(2, 9))},
        {"run-length true colour of 8 bits", tga(10, 2, 1, 8, 0, {0x81, 9})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.file.data(), static_cast<ssize_t>(c.file.size())));
        EXPECT_EQ(image.getData(), nullptr);
    }
}

TEST(ImageTga, ARunLengthFileWhoseDataEndsEarlyIsRefusedAsCut) {
    // This is a 4 x 1 run-length file at 24 bits. One run packet covers two pixels with colour 1,
    // 2, 3, so the data ends before the last two pixels.
    const Bytes file = tga(10, 4, 1, 24, 0, {0x81, 1, 2, 3});
    Image image;
    // Capture starts before the load so the loader's error message is collected.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(image.initWithImageData(file.data(), static_cast<ssize_t>(file.size())));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("TGA status 2"), std::string::npos) << errors;
    EXPECT_EQ(image.getData(), nullptr);
}

} // namespace
