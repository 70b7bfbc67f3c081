/*
 * Decodes an image file or in-memory buffer into pixels plus a render pixel format.
 * initWithImageData clears the image and unwraps gzip or ENZ data through Unwrapped. It then picks
 * a format from the leading bytes with detectFormat and hands the bytes to that format's decoder,
 * clearing again when decoding fails. Pixels live either in one data_ buffer or, when unpacked_ is
 * set, in separate per-level buffers in levels_, and reset frees whichever is in use.
 */
#include "engine/rendering/Image.h"

#include "engine/foundation/Configuration.h"
#include "engine/foundation/Data.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/ZipUtils.h"
#include "engine/platform/FileUtils.h"
#include "engine/rendering/ImageBytes.h"
#include "engine/rendering/TGA.h"
#include "engine/rendering/TextureDecoders.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

using image_bytes::checkedImageBytes;
using image_bytes::hasTag;

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr unsigned char kTiffLittleEndian[4] = {'I', 'I', 0x2A, 0x00};
constexpr unsigned char kTiffBigEndian[4] = {'M', 'M', 0x00, 0x2A};
constexpr unsigned char kPvrV3Magic[4] = {0x50, 0x56, 0x52, 0x03};
constexpr ssize_t kPvrHeaderLength = 52;
constexpr ssize_t kPvrV2TagOffset = 44;

// The unwrapped bytes of a file: the caller's own, or a buffer that gzip or ENZ produced.
class Unwrapped {
public:
    Unwrapped(const unsigned char* bytes, ssize_t length) : bytes_(bytes), length_(length) {}
    // owned_ is null unless unwrapping produced a buffer, so this frees only that buffer and never
    // the caller's bytes.
    ~Unwrapped() { std::free(owned_); }
    Unwrapped(const Unwrapped&) = delete;
    Unwrapped& operator=(const Unwrapped&) = delete;

    /// Replaces the bytes with their unwrapped form when they are wrapped; false when unwrapping
    /// yields nothing.
    bool unwrap() {
        if (ZipUtils::isENZBuffer(bytes_, length_)) {
            // "ENZp" data is deciphered in place, and the caller's bytes are not ours to change.
            std::vector<unsigned char> copy(bytes_, bytes_ + length_);
            // copy lives only for this call; the unwrapped result lands in owned_.
            return adopt(ZipUtils::inflateENZBuffer(copy.data(), length_, &owned_), "ENZ");
        }
        if (ZipUtils::isGZipBuffer(bytes_, length_)) {
            return adopt(ZipUtils::inflateMemory(bytes_, length_, &owned_), "gzip");
        }
        // Data with neither wrapper is used as given.
        return true;
    }

    const unsigned char* bytes() const { return bytes_; }
    std::size_t length() const { return static_cast<std::size_t>(length_); }

private:
    bool adopt(ssize_t length, const char* wrapper) {
        // A null buffer or a non-positive length counts as failure, and bytes_ then keep pointing
        // at the wrapped input.
        if (owned_ == nullptr || length <= 0) {
            logError("Image: the %s-wrapped data (%zd bytes) does not unwrap", wrapper, length_);
            return false;
        }
        bytes_ = owned_;
        length_ = length;
        return true;
    }

    const unsigned char* bytes_;
    ssize_t length_;
    unsigned char* owned_ = nullptr;
};

} // namespace

Image::Image() = default;

Image::~Image() {
    reset();
}

void Image::reset() {
    if (unpacked_) {
        // Unpacked levels each own a buffer; otherwise data_ is the single buffer.
        for (int i = 0; i < levelCount_; ++i) std::free(levels_[i].bytes);
    } else {
        std::free(data_);
    }
    data_ = nullptr;
    dataLength_ = 0;
    width_ = 0;
    height_ = 0;
    unpacked_ = false;
    fileType_ = Format::UNKNOWN;
    renderFormat_ = PixelFormat::NONE;
    for (MipmapLevel& level : levels_) level = MipmapLevel{};
    levelCount_ = 0;
    // Premultiplied alpha is the default; decoders that know otherwise, such as the TGA one, clear
    // it.
    hasPremultipliedAlpha_ = true;
}

bool Image::allocateData(std::size_t length) {
    // When unpacked_ is set, data_ is not the owning buffer and is not freed here.
    if (!unpacked_) std::free(data_);
    data_ = static_cast<unsigned char*>(std::malloc(length));
    dataLength_ = data_ != nullptr ? static_cast<ssize_t>(length) : 0;
    if (data_ == nullptr) logError("Image: out of memory for %zu bytes of pixels", length);
    return data_ != nullptr;
}

bool Image::addLevel(unsigned char* bytes, std::size_t length) {
    // At most kMaxMipmaps levels are taken, and each length must fit the int stored in
    // MipmapLevel; on refusal the caller still owns bytes.
    if (levelCount_ >= kMaxMipmaps || length > INT_MAX) return false;
    levels_[levelCount_++] = MipmapLevel{bytes, static_cast<int>(length)};
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    if (files == nullptr) return false;
    // Resolves the name to a full path first; the rest goes through the full-path loader.
    return initWithImageFileThreadSafe(files->fullPathForFilename(path));
}

bool Image::initWithImageFileThreadSafe(const std::string& fullPath) {
    // The path is recorded even when reading fails.
    filePath_ = fullPath;
    FileUtils* files = FileUtils::getInstance();
    const Data data = files != nullptr ? files->getDataFromFile(fullPath) : Data();
    if (data.isNull()) {
        logError("Image: cannot read \"%s\"", fullPath.c_str());
        return false;
    }
    return initWithImageData(data.getBytes(), data.getSize());
}

bool Image::initWithImageData(const unsigned char* bytes, ssize_t length) {
    // Clears any earlier image first, so a failed load never leaves old pixels behind.
    reset();
    if (bytes == nullptr || length < 1) {
        logError("Image: no data to decode (%zd bytes)", length);
        return false;
    }
    Unwrapped file(bytes, length);
    // A failed unwrap has already logged, and the image stays empty from the reset above.
    if (!file.unwrap()) return false;
    if (decode(file.bytes(), file.length())) return true;
    reset();
    return false;
}

bool Image::decode(const unsigned char* bytes, std::size_t length) {
    // Detection runs on the unwrapped bytes, so a gzip-wrapped PNG is detected as PNG.
    const Format format = detectFormat(bytes, static_cast<ssize_t>(length));
    bool decoded = false;
    switch (format) {
    case Format::PNG: decoded = decodePng(bytes, length); break;
    case Format::JPG: decoded = decodeJpeg(bytes, length); break;
    case Format::TIFF: decoded = decodeTiff(bytes, length); break;
    case Format::WEBP: decoded = decodeWebp(bytes, length); break;
    case Format::PVR: decoded = decodePvr(bytes, length); break;
    case Format::ETC: decoded = decodeEtc(bytes, length); break;
    case Format::S3TC: decoded = decodeS3tc(bytes, length); break;
    case Format::ATITC: decoded = decodeAtitc(bytes, length); break;
    case Format::TGA:
    case Format::UNKNOWN: decoded = decodeTga(bytes, length); break;
    }
    // Anything unrecognised that loads did so as a TGA file, which has no signature.
    if (decoded) fileType_ = format == Format::UNKNOWN ? Format::TGA : format;
    return decoded;
}

bool Image::initWithRawData(const unsigned char* bytes, ssize_t length, int width, int height,
                            int /*bitsPerComponent*/, bool premultiplied) {
    reset();
    std::size_t size = 0;
    // At least width x height x 4 bytes are needed: a 2 x 3 image needs 24, and any extra bytes
    // are ignored.
    if (bytes == nullptr || width <= 0 || height <= 0 || !checkedImageBytes(width, height, 4, &size) ||
        length < 0 || static_cast<std::size_t>(length) < size) {
        logError("Image: raw pixels of %d x %d need %d x %d x 4 bytes, got %zd", width, height, width, height, length);
        return false;
    }
    if (!allocateData(size)) return false;
    std::memcpy(data_, bytes, size);
    width_ = width;
    height_ = height;
    hasPremultipliedAlpha_ = premultiplied;
    renderFormat_ = PixelFormat::RGBA8888;
    return true;
}

Image::Format Image::detectFormat(const unsigned char* bytes, ssize_t length) {
    if (bytes == nullptr) return Format::UNKNOWN;
    // Checks run in this order and the first match wins; each needs a minimum length before its
    // bytes are read.
    if (length >= 9 && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0) return Format::PNG;
    if (length >= 5 && bytes[0] == 0xFF && bytes[1] == 0xD8) return Format::JPG;
    if (length >= 5 && (std::memcmp(bytes, kTiffLittleEndian, 4) == 0 || std::memcmp(bytes, kTiffBigEndian, 4) == 0)) {
        return Format::TIFF;
    }
    if (length >= 13 && hasTag(bytes, "RIFF") && hasTag(bytes + 8, "WEBP")) return Format::WEBP;
    if (length >= kPvrHeaderLength &&
        (hasTag(bytes + kPvrV2TagOffset, "PVR!") || std::memcmp(bytes, kPvrV3Magic, sizeof kPvrV3Magic) == 0)) {
        return Format::PVR;
    }
    // ETC data is recognised by a valid PKM header.
    if (length >= static_cast<ssize_t>(kPkmHeaderLength) && isValidPkmHeader(bytes, static_cast<std::size_t>(length))) {
        return Format::ETC;
    }
    if (length >= 3 && hasTag(bytes, "DDS")) return Format::S3TC;
    if (length >= 4 && hasTag(bytes + 1, "KTX")) return Format::ATITC;
    return Format::UNKNOWN;
}

PixelFormat Image::getDevicePixelFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat::PVRTC2:
    case PixelFormat::PVRTC2A:
    case PixelFormat::PVRTC4:
    case PixelFormat::PVRTC4A: {
        const Configuration* configuration = Configuration::getInstance();
        // PVRTC stays as it is only when the configuration reports support; otherwise, as when
        // there is no configuration, RGBA8888 is reported.
        return configuration != nullptr && configuration->supportsPVRTC() ? format : PixelFormat::RGBA8888;
    }
    // ETC is always reported as RGB888, whatever the device supports.
    case PixelFormat::ETC: return PixelFormat::RGB888;
    default: return format;
    }
}

bool Image::isCompressed() const {
    const PixelFormatInfo* info = findPixelFormatInfo(renderFormat_);
    // An unknown format counts as uncompressed.
    return info != nullptr && info->compressed;
}

bool Image::decodeTga(const unsigned char* bytes, std::size_t length) {
    std::unique_ptr<TgaImage> record = tgaLoadBuffer(bytes, length);
    if (record == nullptr || record->status != kTgaOk) {
        logError("Image: %zu bytes are no known picture (TGA status %d)", length, record ? record->status : -1);
        return false;
    }
    // TGA image types 2 and 10 are uncompressed and run-length-encoded true colour; type 3 is
    // uncompressed greyscale.
    const bool trueColor = record->type == 2 || record->type == 10;
    PixelFormat format = PixelFormat::NONE;
    if (trueColor && record->pixelDepth == 32) format = PixelFormat::RGBA8888;
    if (trueColor && record->pixelDepth == 24) format = PixelFormat::RGB888;
    if (trueColor && record->pixelDepth == 16) format = PixelFormat::RGB5A1;
    if (record->type == 3 && record->pixelDepth == 8) format = PixelFormat::I8;
    // Other types or depths, or a non-positive size, fail.
    if (format == PixelFormat::NONE || record->width <= 0 || record->height <= 0) {
        logError("Image: TGA type %d with %d bits per pixel is not supported", record->type, record->pixelDepth);
        return false;
    }
    data_ = record->pixels;
    // Ownership of the pixel buffer moves to data_, which reset later frees with std::free.
    record->pixels = nullptr;
    // One byte per 8 bits of depth: 64 x 32 at 24 bits gives 64 x 32 x 3 = 6144 bytes.
    dataLength_ = static_cast<ssize_t>(record->width) * record->height * (record->pixelDepth / 8);
    width_ = record->width;
    height_ = record->height;
    renderFormat_ = format;
    hasPremultipliedAlpha_ = false;
    return true;
}

} // namespace engine
