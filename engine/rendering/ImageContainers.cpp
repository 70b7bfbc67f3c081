// Block-compressed containers: S3TC in DDS files, ATC in KTX files, ETC1 in PKM files.

#include "engine/foundation/Configuration.h"
#include "engine/foundation/Log.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/ImageBytes.h"
#include "engine/rendering/TextureDecoders.h"

#include <climits>
#include <cstring>
#include <functional>

namespace engine {

using image_bytes::checkedImageBytes;
using image_bytes::fitsIn;
using image_bytes::readLE32;

namespace {

// DDS: "DDS " and a 124-byte header, then the levels one after another.
constexpr std::size_t kDdsHeaderLength = 128;
// Offsets are counted from the first byte of the file, so they include the four-byte "DDS " tag;
// height is stored before width.
constexpr std::size_t kDdsHeightOffset = 12;
constexpr std::size_t kDdsWidthOffset = 16;
constexpr std::size_t kDdsMipmapCountOffset = 28;
constexpr std::size_t kDdsFourCCOffset = 84;

// KTX: a 12-byte identifier and 52 bytes of fields, the key/value data, then each level behind
// a 32-bit image size.
constexpr std::size_t kKtxHeaderLength = 64;
// Each field is read as a little-endian 32-bit word from the start of the file.
constexpr std::size_t kKtxInternalFormatOffset = 28;
constexpr std::size_t kKtxWidthOffset = 36;
constexpr std::size_t kKtxHeightOffset = 40;
constexpr std::size_t kKtxLevelCountOffset = 56;
constexpr std::size_t kKtxKeyValueLengthOffset = 60;
constexpr std::size_t kKtxImageSizeLength = 4;
// The three internal-format values that select an ATC kind; decodeAtitc refuses any other value.
constexpr uint32_t kGLAtcRGB = 0x8C92;
constexpr uint32_t kGLAtcExplicitAlpha = 0x8C93;
constexpr uint32_t kGLAtcInterpolatedAlpha = 0x87EE;

// PKM: a 16-byte header, then ETC1 blocks of 8 bytes.
constexpr std::size_t kPkmWidthOffset = 12;
// Width and height are read as big-endian 16-bit values.
constexpr std::size_t kPkmHeightOffset = 14;

using LevelDecoder = std::function<bool(const unsigned char* encoded, std::size_t encodedLength,
                                        unsigned char* output, std::size_t outputLength, int width, int height)>;

// A plan is made for every level before anything is allocated, so a bad level refuses the file
// with nothing to undo. It records where a level's blocks sit in the payload and where its RGBA
// pixels go in the one decoded buffer.
struct LevelPlan {
    std::size_t sourceOffset;
    std::size_t sourceLength;
    int width;
    int height;
    std::size_t decodedOffset;
    std::size_t decodedLength;
};

} // namespace

// A chain of levels of 4 x 4 blocks, stored largest first.
struct Image::BlockContainer {
    const char* kind;
    const unsigned char* payload;
    std::size_t payloadLength;
    // Bytes between one level's blocks and the next's.
    std::size_t levelGap;
    uint32_t width;
    uint32_t height;
    // Must be 1 to kMaxMipmaps, or cutBlockLevels refuses the file.
    uint32_t announcedLevels;
    std::size_t blockSize;
    // When true, the payload is kept compressed in compressedFormat. Otherwise decodeLevel turns
    // each level into RGBA8888.
    bool gpuSamples;
    PixelFormat compressedFormat;
    LevelDecoder decodeLevel;
};

// Checks the size and level count, plans every level against the payload, then copies the payload
// whole or decodes it level by level. Either way, each planned level is added to the level table,
// largest first.
bool Image::cutBlockLevels(const BlockContainer& container) {
    // width_ and height_ are int, so larger values would not fit.
    if (container.width == 0 || container.height == 0 || container.width > INT_MAX || container.height > INT_MAX) {
        logError("Image: %s of %u x %u has no usable size", container.kind, container.width, container.height);
        return false;
    }
    if (container.announcedLevels < 1 || container.announcedLevels > kMaxMipmaps) {
        logError("Image: %s announces %u mipmap levels (1 to %d are read)", container.kind, container.announcedLevels,
                 kMaxMipmaps);
        return false;
    }
    // Every level is checked against the file before anything is allocated. A chain ends at
    // 1 x 1 even when the header announces more levels.
    LevelPlan plans[kMaxMipmaps];
    int count = 0;
    uint32_t width = container.width;
    uint32_t height = container.height;
    uint64_t sourceOffset = 0;
    std::size_t decodedTotal = 0;
    // Each dimension halves per level, and a dimension that reaches 0 is counted as 1. Example: 8
    // x 2 with 5 levels announced gives 8 x 2, 4 x 1, 2 x 1 and 1 x 1. The next shift makes both
    // 0, so the loop stops at 4 levels.
    for (; count < static_cast<int>(container.announcedLevels) && (width != 0 || height != 0); ++count) {
        const uint64_t w = width != 0 ? width : 1;
        const uint64_t h = height != 0 ? height : 1;
        // The size is rounded up to whole 4 x 4 blocks. Example: 5 x 3 DXT1 gives (8/4) x (6/4) =
        // 2 x 1 blocks of 8 bytes, so 16 bytes.
        const uint64_t sourceLength = (w + 3) / 4 * ((h + 3) / 4) * container.blockSize;
        std::size_t decodedLength = 0;
        // sourceOffset is 64-bit, so adding sizes and gaps across levels cannot wrap before this
        // check.
        if (!fitsIn(sourceOffset, sourceLength, container.payloadLength)) {
            logError("Image: %s level %d of %llu x %llu needs %llu bytes from offset %llu, the data holds %zu",
                     container.kind, count, static_cast<unsigned long long>(w), static_cast<unsigned long long>(h),
                     static_cast<unsigned long long>(sourceLength), static_cast<unsigned long long>(sourceOffset),
                     container.payloadLength);
            return false;
        }
        // The decoded size is limited even when the GPU keeps the data compressed, so the cap also
        // bounds the level sizes a header can claim. Each term is at most kMaxImageBytes, so the
        // sum cannot overflow.
        if (!checkedImageBytes(w, h, 4, &decodedLength) ||
            decodedTotal + decodedLength > image_bytes::kMaxImageBytes) {
            logError("Image: %s of %u x %u is too large", container.kind, container.width, container.height);
            return false;
        }
        plans[count] = LevelPlan{static_cast<std::size_t>(sourceOffset), static_cast<std::size_t>(sourceLength),
                                 static_cast<int>(w), static_cast<int>(h), decodedTotal, decodedLength};
        decodedTotal += decodedLength;
        // For KTX the gap skips the next level's 32-bit image size. That size is never read: each
        // level's length comes from its dimensions alone.
        sourceOffset += sourceLength + container.levelGap;
        width >>= 1;
        height >>= 1;
    }

    width_ = static_cast<int>(container.width);
    height_ = static_cast<int>(container.height);
    // The whole payload is copied, gaps and any trailing bytes included, and the levels point into
    // data_ at their planned offsets.
    if (container.gpuSamples) {
        if (!allocateData(container.payloadLength)) return false;
        std::memcpy(data_, container.payload, container.payloadLength);
        renderFormat_ = container.compressedFormat;
        for (int i = 0; i < count; ++i) addLevel(data_ + plans[i].sourceOffset, plans[i].sourceLength);
        return true;
    }
    if (!allocateData(decodedTotal)) return false;
    // Levels smaller than a block decode to nothing and stay zero.
    std::memset(data_, 0, decodedTotal);
    renderFormat_ = PixelFormat::RGBA8888;
    for (int i = 0; i < count; ++i) {
        const LevelPlan& plan = plans[i];
        unsigned char* decoded = data_ + plan.decodedOffset;
        // Each level is decoded into its own slice of data_, at the clamped size that was planned
        // for it.
        if (!container.decodeLevel(container.payload + plan.sourceOffset, plan.sourceLength, decoded,
                                   plan.decodedLength, plan.width, plan.height)) {
            logError("Image: %s level %d of %d x %d could not be decoded", container.kind, i, plan.width, plan.height);
            return false;
        }
        addLevel(decoded, plan.decodedLength);
    }
    return true;
}

// The four-character code picks the S3TC kind. DXT1 blocks are 8 bytes and DXT3/DXT5 blocks are
// 16; any other code is refused.
bool Image::decodeS3tc(const unsigned char* bytes, std::size_t length) {
    if (length < kDdsHeaderLength) {
        logError("Image: DDS file of %zu bytes is shorter than its header", length);
        return false;
    }
    const unsigned char* fourCC = bytes + kDdsFourCCOffset;
    S3tcKind kind = S3tcKind::DXT1;
    PixelFormat format = PixelFormat::S3TC_DXT1;
    if (image_bytes::hasTag(fourCC, "DXT3")) {
        kind = S3tcKind::DXT3;
        format = PixelFormat::S3TC_DXT3;
    } else if (image_bytes::hasTag(fourCC, "DXT5")) {
        kind = S3tcKind::DXT5;
        format = PixelFormat::S3TC_DXT5;
    } else if (!image_bytes::hasTag(fourCC, "DXT1")) {
        logError("Image: DDS pixel format %02x %02x %02x %02x is not S3TC", fourCC[0], fourCC[1], fourCC[2], fourCC[3]);
        return false;
    }
    // A count of 0 or 1 both mean a single level. Counts above kMaxMipmaps are refused in
    // cutBlockLevels.
    const uint32_t mipmaps = readLE32(bytes + kDdsMipmapCountOffset);
    // Without a configuration, the device is treated as unable to sample S3TC, so the levels are
    // decoded in software.
    const Configuration* configuration = Configuration::getInstance();
    return cutBlockLevels(BlockContainer{
        "DDS", bytes + kDdsHeaderLength, length - kDdsHeaderLength, 0, readLE32(bytes + kDdsWidthOffset),
        readLE32(bytes + kDdsHeightOffset), mipmaps > 1 ? mipmaps : 1, kind == S3tcKind::DXT1 ? 8u : 16u,
        configuration != nullptr && configuration->supportsS3TC(), format,
        [kind](const unsigned char* encoded, std::size_t encodedLength, unsigned char* output,
               std::size_t outputLength, int width, int height) {
            return s3tcDecode(encoded, encodedLength, output, outputLength, width, height, kind);
        }});
}

bool Image::decodeAtitc(const unsigned char* bytes, std::size_t length) {
    if (length < kKtxHeaderLength) {
        logError("Image: KTX file of %zu bytes is shorter than its header", length);
        return false;
    }
    const uint32_t internalFormat = readLE32(bytes + kKtxInternalFormatOffset);
    AtitcKind kind = AtitcKind::RGB;
    PixelFormat format = PixelFormat::ATC_RGB;
    std::size_t blockSize = 8;
    if (internalFormat == kGLAtcExplicitAlpha) {
        kind = AtitcKind::ExplicitAlpha;
        format = PixelFormat::ATC_EXPLICIT_ALPHA;
        blockSize = 16;
    } else if (internalFormat == kGLAtcInterpolatedAlpha) {
        kind = AtitcKind::InterpolatedAlpha;
        format = PixelFormat::ATC_INTERPOLATED_ALPHA;
        blockSize = 16;
    } else if (internalFormat != kGLAtcRGB) {
        logError("Image: KTX internal format 0x%04X is not ATC", internalFormat);
        return false;
    }
    // The first level's blocks follow the key/value data and the level's image size.
    const uint32_t keyValueLength = readLE32(bytes + kKtxKeyValueLengthOffset);
    // The sum is computed in 64 bits, so a huge key/value length cannot wrap. Passing this check
    // keeps payloadOffset within length, so the subtraction below cannot underflow.
    if (!fitsIn(kKtxHeaderLength, uint64_t{keyValueLength} + kKtxImageSizeLength, length)) {
        logError("Image: KTX key/value data of %u bytes passes the end of the %zu-byte file", keyValueLength, length);
        return false;
    }
    // Example: with no key/value data, the first level's blocks start at 64 + 0 + 4 = 68. A level
    // count of 0 is refused by cutBlockLevels.
    const std::size_t payloadOffset = kKtxHeaderLength + keyValueLength + kKtxImageSizeLength;
    const Configuration* configuration = Configuration::getInstance();
    return cutBlockLevels(BlockContainer{
        "KTX", bytes + payloadOffset, length - payloadOffset, kKtxImageSizeLength, readLE32(bytes + kKtxWidthOffset),
        readLE32(bytes + kKtxHeightOffset), readLE32(bytes + kKtxLevelCountOffset), blockSize,
        configuration != nullptr && configuration->supportsATITC(), format,
        [kind](const unsigned char* encoded, std::size_t encodedLength, unsigned char* output,
               std::size_t outputLength, int width, int height) {
            return atitcDecode(encoded, encodedLength, output, outputLength, width, height, kind);
        }});
}

// ETC1 is decoded in software into one RGB888 picture whatever the GPU supports. No level is
// added, so the number of mipmaps stays 0.
bool Image::decodeEtc(const unsigned char* bytes, std::size_t length) {
    if (length < kPkmHeaderLength || !isValidPkmHeader(bytes, length)) {
        logError("Image: %zu bytes have no valid PKM header", length);
        return false;
    }
    const int width = image_bytes::readBE16(bytes + kPkmWidthOffset);
    const int height = image_bytes::readBE16(bytes + kPkmHeightOffset);
    std::size_t size = 0;
    // The output has 3 bytes per pixel, so the size is width x height x 3, checked against the
    // cap.
    if (width == 0 || height == 0 || !checkedImageBytes(width, height, 3, &size)) {
        logError("Image: PKM of %d x %d has no usable size", width, height);
        return false;
    }
    // Example: 10 x 6 needs 3 x 2 blocks of 8 bytes, so 48 bytes.
    const std::size_t blocksLength = std::size_t{(width + 3u) / 4} * ((height + 3u) / 4) * 8;
    // The header check above makes length at least kPkmHeaderLength, so the subtraction cannot
    // wrap.
    if (blocksLength > length - kPkmHeaderLength) {
        logError("Image: PKM of %d x %d needs %zu bytes of blocks, holds %zu", width, height, blocksLength,
                 length - kPkmHeaderLength);
        return false;
    }
    if (!allocateData(size)) return false;
    // Rows are packed with no padding, width x 3 bytes apart. A nonzero result means the blocks
    // were refused.
    if (etc1DecodeImage(bytes + kPkmHeaderLength, length - kPkmHeaderLength, data_, size, width, height, 3,
                        std::size_t(width) * 3) != 0) {
        logError("Image: ETC1 blocks of %d x %d could not be decoded", width, height);
        return false;
    }
    // The size is stored only after a successful decode.
    width_ = width;
    height_ = height;
    renderFormat_ = PixelFormat::RGB888;
    return true;
}

} // namespace engine
