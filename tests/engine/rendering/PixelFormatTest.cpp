// The pixel-format table: which formats a texture can be made of, and how each is uploaded.

#include "engine/rendering/PixelFormat.h"

#include <gtest/gtest.h>

namespace {

using engine::PixelFormat;
using engine::PixelFormatInfo;

// Each format in the table must have exactly the row below. Because the map's size must equal the
// row count, no extra format can hide in it.
TEST(PixelFormatTable, HoldsTheThirteenUploadableFormatsWithTheirGLValues) {
    // Compressed formats have no separate format and type value, and this constant marks that.
    constexpr uint32_t kNone = PixelFormatInfo::kNoGLEnum;
    const struct {
        PixelFormat format;
        PixelFormatInfo info;
    } rows[] = {
        {PixelFormat::BGRA8888, {0x80E1, 0x80E1, 0x1401, 32, false, true}},
        {PixelFormat::RGBA8888, {0x1908, 0x1908, 0x1401, 32, false, true}},
        {PixelFormat::RGB888, {0x1907, 0x1907, 0x1401, 24, false, false}},
        {PixelFormat::RGB565, {0x1907, 0x1907, 0x8363, 16, false, false}},
        {PixelFormat::A8, {0x1906, 0x1906, 0x1401, 8, false, false}},
        {PixelFormat::I8, {0x1909, 0x1909, 0x1401, 8, false, false}},
        {PixelFormat::AI88, {0x190A, 0x190A, 0x1401, 16, false, true}},
        {PixelFormat::RGBA4444, {0x1908, 0x1908, 0x8033, 16, false, true}},
        {PixelFormat::RGB5A1, {0x1908, 0x1908, 0x8034, 16, false, true}},
        {PixelFormat::PVRTC4, {0x8C00, kNone, kNone, 4, true, false}},
        {PixelFormat::PVRTC4A, {0x8C02, kNone, kNone, 4, true, true}},
        {PixelFormat::PVRTC2, {0x8C01, kNone, kNone, 2, true, false}},
        {PixelFormat::PVRTC2A, {0x8C03, kNone, kNone, 2, true, true}},
    };
    EXPECT_EQ(engine::getPixelFormatInfoMap().size(), std::size(rows));
    for (const auto& row : rows) {
        // Names a failing row by its enum value, since several rows share the same GL numbers.
        SCOPED_TRACE(static_cast<int>(row.format));
        const PixelFormatInfo* info = engine::findPixelFormatInfo(row.format);
        // ASSERT ends this row's checks before a null pointer could be read.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->internalFormat, row.info.internalFormat);
        EXPECT_EQ(info->format, row.info.format);
        EXPECT_EQ(info->type, row.info.type);
        EXPECT_EQ(info->bitsPerPixel, row.info.bitsPerPixel);
        EXPECT_EQ(info->compressed, row.info.compressed);
        EXPECT_EQ(info->alpha, row.info.alpha);
    }
}

// findPixelFormatInfo must return nullptr for every format outside the table, including NONE and
// AUTO.
TEST(PixelFormatTable, FormatsDecodedInSoftwareHaveNoRow) {
    for (PixelFormat format : {PixelFormat::NONE, PixelFormat::AUTO, PixelFormat::ETC, PixelFormat::S3TC_DXT1,
                               PixelFormat::S3TC_DXT3, PixelFormat::S3TC_DXT5, PixelFormat::ATC_RGB,
                               PixelFormat::ATC_EXPLICIT_ALPHA, PixelFormat::ATC_INTERPOLATED_ALPHA}) {
        EXPECT_EQ(engine::findPixelFormatInfo(format), nullptr) << static_cast<int>(format);
    }
}

} // namespace
