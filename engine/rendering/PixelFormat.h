#pragma once
// The pixel formats a texture or a decoded image can hold, and the table that says how each one
// is uploaded: shared by the image loader and the textures, and free of any GL header.

#include <cstdint>
#include <map>

namespace engine {

/// Texture pixel formats. AUTO stands for the format the data already has, NONE for no format.
/// Byte layouts: RGBA8888 is R, G, B, A; BGRA8888 is B, G, R, A; RGB888 is R, G, B; A8 one
/// alpha byte; I8 one grey byte; AI88 grey then alpha. RGB565, RGBA4444 and RGB5A1 are one
/// 16-bit word in the machine's byte order, the first-named channel in the highest bits.
/// The texture class names this type `Texture2D::PixelFormat`.
enum class PixelFormat : int32_t {
    NONE = -1,
    AUTO = 0,
    BGRA8888 = 1,
    RGBA8888 = 2,
    RGB888 = 3,
    RGB565 = 4,
    A8 = 5,
    I8 = 6,
    AI88 = 7,
    RGBA4444 = 8,
    RGB5A1 = 9,
    PVRTC4 = 10,
    PVRTC4A = 11,
    PVRTC2 = 12,
    PVRTC2A = 13,
    ETC = 14,
    S3TC_DXT1 = 15,
    S3TC_DXT3 = 16,
    S3TC_DXT5 = 17,
    ATC_RGB = 18,
    ATC_EXPLICIT_ALPHA = 19,
    ATC_INTERPOLATED_ALPHA = 20,
};

/// How one format is uploaded. The GL values are plain numbers so that code without a GL
/// context (the image loader, its tests) can read them; compressed formats have no upload
/// format or type and carry kNoGLEnum there.
struct PixelFormatInfo {
    static constexpr uint32_t kNoGLEnum = 0xFFFFFFFF;

    uint32_t internalFormat;
    uint32_t format;
    uint32_t type;
    int bitsPerPixel;
    bool compressed;
    bool alpha;
};

using PixelFormatInfoMap = std::map<PixelFormat, PixelFormatInfo>;

/// The table of every format a texture can be made of, built once on first use and read-only
/// afterwards (any thread may read it). ETC, S3TC and ATC have no row: such data is decoded in
/// software before it becomes a texture. A8 is listed without alpha.
const PixelFormatInfoMap& getPixelFormatInfoMap();

/// The row of `format`, or null when the table has none (AUTO, NONE, ETC, S3TC, ATC).
const PixelFormatInfo* findPixelFormatInfo(PixelFormat format);

/// One level of pixel data handed to a texture upload. The bytes are borrowed from whoever
/// filled the level (an image keeps up to 16 of them).
struct MipmapLevel {
    unsigned char* bytes = nullptr;
    int length = 0;
};

} // namespace engine
