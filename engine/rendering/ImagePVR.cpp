// PVR containers (versions 2 and 3): PVRTC, ETC1 or uncompressed pixels with their mipmap levels.

#include "engine/foundation/Configuration.h"
#include "engine/foundation/Log.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/ImageBytes.h"
#include "engine/rendering/TextureDecoders.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace engine {

using image_bytes::checkedImageBytes;
using image_bytes::readLE32;
using image_bytes::readLE64;

namespace {

// Both header versions are 52 bytes long, and each reader rejects shorter input before reading any
// field, so every fixed-offset read below stays inside the buffer.
constexpr std::size_t kPvrHeaderLength = 52;

// Version 2 header fields.
constexpr std::size_t kV2HeightOffset = 4;
constexpr std::size_t kV2WidthOffset = 8;
constexpr std::size_t kV2FlagsOffset = 16;
constexpr std::size_t kV2DataLengthOffset = 20;
constexpr std::size_t kV2TagOffset = 44;

// Version 3 header fields.
constexpr uint32_t kV3Version = 0x03525650;
constexpr std::size_t kV3PixelFormatOffset = 8;
constexpr std::size_t kV3HeightOffset = 24;
constexpr std::size_t kV3WidthOffset = 28;
constexpr std::size_t kV3MipmapCountOffset = 44;
// The metadata follows the header and is skipped whole; the level data starts right after it.
constexpr std::size_t kV3MetadataLengthOffset = 48;

// Set once at start-up from the configuration, read by loader threads.
std::atomic<bool> pvrV2HasPremultipliedAlpha{false};

// Version 2 keeps its pixel format in the low byte of the flags word; a code missing from this
// table makes the file unsupported.
struct V2Format {
    uint8_t code;
    PixelFormat format;
};

constexpr V2Format kV2Formats[] = {
    {0x10, PixelFormat::RGBA4444}, {0x11, PixelFormat::RGB5A1}, {0x12, PixelFormat::RGBA8888},
    {0x13, PixelFormat::RGB565},   {0x15, PixelFormat::RGB888}, {0x16, PixelFormat::I8},
    {0x17, PixelFormat::AI88},     {0x18, PixelFormat::PVRTC2A}, {0x19, PixelFormat::PVRTC4A},
    {0x1A, PixelFormat::BGRA8888}, {0x1B, PixelFormat::A8},
};

// Version 3 names its pixel format with a 64-bit code, which must match a row of this table
// exactly.
struct V3Format {
    uint64_t code;
    PixelFormat format;
};

// The uncompressed codes hold the channel letters in the low four bytes and the bits per
// channel in the high four.
constexpr V3Format kV3Formats[] = {
    {0, PixelFormat::PVRTC2},
    {1, PixelFormat::PVRTC2A},
    {2, PixelFormat::PVRTC4},
    {3, PixelFormat::PVRTC4A},
    {6, PixelFormat::ETC},
    {0x0808080861726762, PixelFormat::BGRA8888},
    {0x0808080861626772, PixelFormat::RGBA8888},
    {0x0404040461626772, PixelFormat::RGBA4444},
    {0x0105050561626772, PixelFormat::RGB5A1},
    {0x0005060500626772, PixelFormat::RGB565},
    {0x0008080800626772, PixelFormat::RGB888},
    {0x0000000800000061, PixelFormat::A8},
    {0x000000080000006C, PixelFormat::I8},
    {0x000008080000616C, PixelFormat::AI88},
};

// Scans in order and stops at the first equal code. On no match it returns false and leaves
// *format as the caller set it.
template <typename Table, typename Code>
bool findFormat(const Table& table, Code code, PixelFormat* format) {
    for (const auto& row : table) {
        if (row.code == code) {
            *format = row.format;
            return true;
        }
    }
    return false;
}

enum class LevelKind { Uncompressed, Pvrtc2, Pvrtc4, Etc1 };

// The alpha and non-alpha PVRTC variants share one level layout. Every format other than PVRTC and
// ETC counts as uncompressed.
LevelKind levelKindOf(PixelFormat format) {
    switch (format) {
    case PixelFormat::PVRTC2:
    case PixelFormat::PVRTC2A: return LevelKind::Pvrtc2;
    case PixelFormat::PVRTC4:
    case PixelFormat::PVRTC4A: return LevelKind::Pvrtc4;
    case PixelFormat::ETC: return LevelKind::Etc1;
    default: return LevelKind::Uncompressed;
    }
}

// A missing configuration counts as no BGRA8888 support, so such files are then refused.
bool supportsBGRA8888() {
    const Configuration* configuration = Configuration::getInstance();
    return configuration != nullptr && configuration->supportsBGRA8888();
}

// The bytes one level takes in the file: whole blocks, at least 2 x 2 of them.
uint64_t levelSpan(LevelKind kind, uint64_t width, uint64_t height, int bitsPerPixel) {
    switch (kind) {
    // PVRTC 2 bpp uses blocks of 8 x 4 pixels in 8 bytes: 16 x 16 gives 2 * 4 * 8 = 64 bytes, and
    // a 4 x 4 level still takes 2 * 2 * 8 = 32.
    case LevelKind::Pvrtc2: return std::max<uint64_t>(width / 8, 2) * std::max<uint64_t>(height / 4, 2) * 8;
    case LevelKind::Pvrtc4:
    // PVRTC 4 bpp and ETC1 both use 4 x 4 blocks of 8 bytes: 8 x 8 gives 2 * 2 * 8 = 32 bytes.
    case LevelKind::Etc1: return std::max<uint64_t>(width / 4, 2) * std::max<uint64_t>(height / 4, 2) * 8;
    case LevelKind::Uncompressed: break;
    }
    // Uncompressed levels are also padded to at least 2 x 2 pixels, so a 1 x 1 RGBA8888 level
    // spans 2 * 2 * 4 = 16 bytes.
    return std::max<uint64_t>(width, 2) * std::max<uint64_t>(height, 2) * static_cast<uint64_t>(bitsPerPixel / 8);
}

// The bytes a decoder or an upload actually reads for one level.
uint64_t levelNeed(LevelKind kind, uint64_t width, uint64_t height, int bitsPerPixel) {
    switch (kind) {
    case LevelKind::Pvrtc2:
    case LevelKind::Pvrtc4: return levelSpan(kind, width, height, bitsPerPixel);
    // ETC1 needs only the blocks that cover the level, rounded up: 6 x 2 reads 2 * 1 * 8 = 16
    // bytes, against a span of 32.
    case LevelKind::Etc1: return (width + 3) / 4 * ((height + 3) / 4) * 8;
    case LevelKind::Uncompressed: break;
    }
    // Uncompressed levels need exactly width * height pixels, so a 1 x 1 RGBA8888 level needs 4
    // bytes of its 16-byte span.
    return width * height * static_cast<uint64_t>(bitsPerPixel / 8);
}

} // namespace

// What the two header versions have in common once they are read.
struct Image::PvrLayout {
    // Points into the caller's input, past the header and, for version 3, the metadata;
    // cutPvrLevels copies or decodes from it and keeps no pointer to it.
    const unsigned char* payload;
    // Data the GPU takes as it is gets this whole length copied, including any bytes past
    // levelDataLength.
    std::size_t payloadLength;
    // Levels are cut from the first levelDataLength bytes of the payload.
    std::size_t levelDataLength;
    // The levels the header announces; 0 for version 2, which cuts levels until the level data
    // is used up.
    uint32_t announcedLevels;
    // Taken from the header unchecked; cutPvrLevels rejects 0 and anything above INT_MAX.
    uint32_t width;
    uint32_t height;
    PixelFormat fileFormat;
};

// Only decodePvrV2 reads this flag; decodePvrV3 does not touch hasPremultipliedAlpha_.
void Image::setPVRImagesHavePremultipliedAlpha(bool premultiplied) {
    pvrV2HasPremultipliedAlpha = premultiplied;
}

bool Image::decodePvr(const unsigned char* bytes, std::size_t length) {
    // A version 2 attempt can set fields before it fails, such as the alpha flag, size, format or
    // levels, so reset clears them before the version 3 reader runs.
    if (decodePvrV2(bytes, length)) return true;
    reset();
    return decodePvrV3(bytes, length);
}

bool Image::decodePvrV2(const unsigned char* bytes, std::size_t length) {
    // Without the tag this is no version 2 file: the version 3 reader has its turn, silently.
    if (length < kPvrHeaderLength || !image_bytes::hasTag(bytes + kV2TagOffset, "PVR!")) return false;
    hasPremultipliedAlpha_ = pvrV2HasPremultipliedAlpha;

    const uint32_t width = readLE32(bytes + kV2WidthOffset);
    const uint32_t height = readLE32(bytes + kV2HeightOffset);
    const Configuration* configuration = Configuration::getInstance();
    // Without a configuration, non-power-of-two sizes are refused; for example, 100 x 64 loads
    // only when NPOT is supported.
    const bool npot = configuration != nullptr && configuration->supportsNPOT();
    if (!npot && (!image_bytes::isPowerOfTwo(width) || !image_bytes::isPowerOfTwo(height))) {
        logError("Image: PVR of %u x %u is not a power of two in size", width, height);
        return false;
    }
    // Only the low byte of the flags word selects the format; the other bits are not read here.
    const uint8_t code = static_cast<uint8_t>(readLE32(bytes + kV2FlagsOffset) & 0xFF);
    PixelFormat format = PixelFormat::NONE;
    if (!findFormat(kV2Formats, code, &format)) {
        logError("Image: PVR pixel format code 0x%02X is not supported", code);
        return false;
    }
    const uint32_t dataLength = readLE32(bytes + kV2DataLengthOffset);
    const std::size_t payloadLength = length - kPvrHeaderLength;
    // dataLength may be smaller than the payload; the bytes after it are copied with the payload
    // but never cut into levels.
    if (dataLength > payloadLength) {
        logError("Image: PVR announces %u bytes of levels but holds %zu", dataLength, payloadLength);
        return false;
    }
    // announcedLevels of 0 makes cutPvrLevels cut levels until dataLength bytes are used up.
    return cutPvrLevels(PvrLayout{bytes + kPvrHeaderLength, payloadLength, dataLength, 0, width, height, format});
}

bool Image::decodePvrV3(const unsigned char* bytes, std::size_t length) {
    // Input without the version word is not a PVR file to this reader, so it returns false without
    // logging.
    if (length < kPvrHeaderLength || readLE32(bytes) != kV3Version) return false;

    const uint64_t code = readLE64(bytes + kV3PixelFormatOffset);
    PixelFormat format = PixelFormat::NONE;
    if (!findFormat(kV3Formats, code, &format)) {
        logError("Image: PVR pixel format 0x%016llX is not supported", static_cast<unsigned long long>(code));
        return false;
    }
    const uint32_t metadataLength = readLE32(bytes + kV3MetadataLengthOffset);
    const uint32_t levels = readLE32(bytes + kV3MipmapCountOffset);
    // length is at least 52 here, so the subtraction cannot wrap, and the check keeps
    // payloadOffset inside the file.
    if (metadataLength > length - kPvrHeaderLength) {
        logError("Image: PVR metadata of %u bytes passes the end of the %zu-byte file", metadataLength, length);
        return false;
    }
    if (levels < 1 || levels > kMaxMipmaps) {
        logError("Image: PVR announces %u mipmap levels (1 to %d are read)", levels, kMaxMipmaps);
        return false;
    }
    const std::size_t payloadOffset = kPvrHeaderLength + metadataLength;
    // This can be 0 when the metadata runs to the end of the file; the level loop checks each
    // level against what is left.
    const std::size_t payloadLength = length - payloadOffset;
    // Every byte after the metadata counts as level data, and the announced count decides how many
    // levels are cut.
    return cutPvrLevels(PvrLayout{bytes + payloadOffset, payloadLength, payloadLength, levels,
                                  readLE32(bytes + kV3WidthOffset), readLE32(bytes + kV3HeightOffset), format});
}

bool Image::cutPvrLevels(const PvrLayout& layout) {
    // The INT_MAX bound lets width_, height_ and the int sizes passed to the decoders hold the
    // dimensions.
    if (layout.width == 0 || layout.height == 0 || layout.width > INT_MAX || layout.height > INT_MAX) {
        logError("Image: PVR of %u x %u has no usable size", layout.width, layout.height);
        return false;
    }
    if (layout.fileFormat == PixelFormat::BGRA8888 && !supportsBGRA8888()) {
        logError("Image: PVR holds BGRA8888 pixels, which the GPU does not take");
        return false;
    }
    // When the device format differs from a PVRTC file's format, that file is decoded in software
    // below.
    const PixelFormat deviceFormat = getDevicePixelFormat(layout.fileFormat);
    const PixelFormatInfo* info = findPixelFormatInfo(deviceFormat);
    // A device format without a row in the pixel format table stops the load.
    if (info == nullptr) {
        logError("Image: PVR pixel format %d has no texture format", static_cast<int>(layout.fileFormat));
        return false;
    }
    const LevelKind kind = levelKindOf(layout.fileFormat);
    const bool pvrtc = kind == LevelKind::Pvrtc2 || kind == LevelKind::Pvrtc4;
    // PVRTC the GPU cannot sample, and ETC1 always, become plain pixels in buffers of their own.
    const bool decodeInSoftware = kind == LevelKind::Etc1 || (pvrtc && deviceFormat != layout.fileFormat);
    // Only software PVRTC decoding demands power-of-two sizes; PVRTC passed to the GPU as it is
    // has no such check here.
    if (decodeInSoftware && pvrtc &&
        (!image_bytes::isPowerOfTwo(layout.width) || !image_bytes::isPowerOfTwo(layout.height))) {
        logError("Image: PVRTC of %u x %u cannot be decoded: the sizes must be powers of two", layout.width,
                 layout.height);
        return false;
    }
    // Gives 2 for PVRTC 2 bpp, 4 for PVRTC 4 bpp and ETC1, and the table's value for uncompressed
    // formats; levelSpan and levelNeed use it only for uncompressed levels.
    const int bitsPerPixel = kind == LevelKind::Pvrtc2 ? 2 : kind == LevelKind::Uncompressed ? info->bitsPerPixel : 4;
    // Decoded ETC1 has 3 bytes per pixel, and decoded PVRTC has 4.
    const int decodedBytesPerPixel = kind == LevelKind::Etc1 ? 3 : 4;

    renderFormat_ = deviceFormat;
    width_ = static_cast<int>(layout.width);
    height_ = static_cast<int>(layout.height);
    unpacked_ = decodeInSoftware;
    if (!decodeInSoftware) {
        // Data the GPU takes as it is gets copied once as a whole, and each level then points into
        // this copy rather than into the caller's bytes.
        if (!allocateData(layout.payloadLength)) return false;
        std::memcpy(data_, layout.payload, layout.payloadLength);
    }

    uint64_t width = layout.width;
    uint64_t height = layout.height;
    std::size_t offset = 0;
    // Version 3 runs the announced count. Version 2 runs while level data is left; offset only
    // grows by spans no larger than what remains, so it stops exactly at levelDataLength.
    for (uint32_t level = 0; layout.announcedLevels != 0 ? level < layout.announcedLevels : offset < layout.levelDataLength;
         ++level) {
        // Version 3 counts are already capped at kMaxMipmaps, so a version 2 file whose data holds
        // more levels than that is what stops here.
        if (levelCount_ == kMaxMipmaps) {
            logError("Image: PVR holds more than %d mipmap levels", kMaxMipmaps);
            return false;
        }
        const std::size_t remaining = layout.levelDataLength - offset;
        const uint64_t need = levelNeed(kind, width, height, bitsPerPixel);
        // The level must hold every byte its decoder or upload reads; its padded span may still be
        // cut short by the end of the data.
        if (need > remaining) {
            logError("Image: PVR level %u of %llu x %llu needs %llu bytes, %zu remain", level,
                     static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
                     static_cast<unsigned long long>(need), remaining);
            return false;
        }
        // For example, a 1 x 1 RGBA8888 level with 4 bytes left needs 4 and spans min(16, 4) = 4,
        // so offset ends exactly at the end of the data.
        const std::size_t span = static_cast<std::size_t>(std::min<uint64_t>(levelSpan(kind, width, height, bitsPerPixel), remaining));
        const unsigned char* encoded = layout.payload + offset;
        if (decodeInSoftware) {
            std::size_t decodedLength = 0;
            unsigned char* decoded = nullptr;
            // checkedImageBytes refuses a width * height * bytes-per-pixel product that overflows;
            // a 1024 x 1024 ETC1 level gives 3 MiB.
            if (!checkedImageBytes(width, height, decodedBytesPerPixel, &decodedLength) ||
                (decoded = static_cast<unsigned char*>(std::malloc(decodedLength))) == nullptr) {
                logError("Image: PVR level %u of %llu x %llu is too large to decode", level,
                         static_cast<unsigned long long>(width), static_cast<unsigned long long>(height));
                return false;
            }
            // addLevel takes the buffer before decoding. If it refuses, the buffer is freed here;
            // once it accepts, this function no longer frees it, even when decoding fails.
            if (!addLevel(decoded, decodedLength)) {
                std::free(decoded);
                return false;
            }
            const int w = static_cast<int>(width);
            const int h = static_cast<int>(height);
            const bool ok = kind == LevelKind::Etc1
                                ? etc1DecodeImage(encoded, span, decoded, decodedLength, w, h, 3, width * 3) == 0
                                : pvrtcDecompress(encoded, span, w, h, decoded, decodedLength, kind == LevelKind::Pvrtc2);
            if (!ok) {
                logError("Image: PVR level %u of %d x %d could not be decoded", level, w, h);
                return false;
            }
        } else {
            // The same offset in the copy as in the payload, so the level points at its own bytes
            // inside data_.
            addLevel(data_ + (encoded - layout.payload), span);
        }
        offset += span;
        // Each size halves with a floor of 1: 8 x 2 becomes 4 x 1, then 2 x 1, then 1 x 1.
        width = std::max<uint64_t>(width / 2, 1);
        height = std::max<uint64_t>(height / 2, 1);
    }
    // This is reached by a version 2 file whose dataLength is 0, where the loop never runs.
    if (levelCount_ == 0) {
        logError("Image: PVR holds no level");
        return false;
    }
    if (decodeInSoftware) {
        // After software decoding, data_ points at the first decoded level, the full-size one.
        data_ = levels_[0].bytes;
        dataLength_ = levels_[0].length;
    }
    return true;
}

} // namespace engine
