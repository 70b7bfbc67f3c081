#pragma once
// Image: turns the bytes of a picture file into pixels, or into compressed levels, that a
// texture can upload.

#include "engine/foundation/Ref.h"
#include "engine/rendering/PixelFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace engine {

/// A decoded picture. The kind of file is recognised from its first bytes, never from its name:
/// PNG, JPEG, TIFF, WebP, PVR (versions 2 and 3), ETC1 in a PKM file, S3TC in a DDS file, ATC
/// in a KTX file, and TGA (tried for anything unrecognised). A file wrapped in gzip or in the
/// "ENZ!" / "ENZp" container is unwrapped first. GPU-compressed data that the device cannot
/// sample (as the configuration reports it) is decoded in software into plain pixels.
///
/// An image is filled once and then only read; it may be filled on any thread. A refused file
/// gives false, one log line, and an image as empty as a new one.
class Image : public Ref {
public:
    /// What the bytes were recognised as.
    enum class Format : int32_t {
        JPG = 0,
        PNG = 1,
        TIFF = 2,
        WEBP = 3,
        PVR = 4,
        ETC = 5,
        S3TC = 6,
        ATITC = 7,
        TGA = 8,
        UNKNOWN = 10,
    };

    /// The most mipmap levels an image keeps; a container announcing more is refused.
    static constexpr int kMaxMipmaps = 16;

    Image();
    ~Image() override;

    // Filling.

    /// Resolves `path` through the file utilities, reads the whole file and decodes it.
    bool initWithImageFile(const std::string& path);
    /// The same for a path that is already full, without touching the file utilities' path
    /// cache: the form the texture loader thread uses.
    bool initWithImageFileThreadSafe(const std::string& fullPath);
    /// Unwraps, recognises and decodes a whole file held in memory. The bytes are only read
    /// (enciphered "ENZp" data is deciphered in a copy).
    bool initWithImageData(const unsigned char* bytes, ssize_t length);
    /// Copies width x height RGBA8888 pixels. False for a size of 0 or below, or when `length`
    /// is shorter than width x height x 4. Bits per component are not used: the pixels are
    /// always 8 bits per channel.
    bool initWithRawData(const unsigned char* bytes, ssize_t length, int width, int height,
                         int bitsPerComponent, bool premultiplied = false);

    // Recognition and device formats.

    /// The kind of file the first bytes announce; UNKNOWN when none matches.
    static Format detectFormat(const unsigned char* bytes, ssize_t length);
    /// The format `format` data ends up in on this device: PVRTC stays PVRTC only where the
    /// GPU samples it (else RGBA8888), ETC always becomes RGB888, the rest is unchanged.
    static PixelFormat getDevicePixelFormat(PixelFormat format);
    /// Whether PVR version 2 files carry premultiplied colours (set once at start-up).
    static void setPVRImagesHavePremultipliedAlpha(bool premultiplied);

    // The decoded picture.

    /// Pixels of level 0, or the whole payload of a compressed file; owned by the image.
    unsigned char* getData() const { return data_; }
    ssize_t getDataLen() const { return dataLength_; }
    Format getFileType() const { return fileType_; }
    /// The format of the data and of the levels; NONE before a successful fill.
    PixelFormat getRenderFormat() const { return renderFormat_; }
    /// Size of level 0, in pixels.
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    /// Levels filled by a PVR, DDS or KTX file; 0 for single pictures, whose pixels are the data.
    int getNumberOfMipmaps() const { return levelCount_; }
    /// The level table; its bytes belong to the image.
    const MipmapLevel* getMipmaps() const { return levels_; }
    bool hasPremultipliedAlpha() const { return hasPremultipliedAlpha_; }
    /// True when the render format's row in the pixel-format table says compressed.
    bool isCompressed() const;
    /// The full path the image was read from; empty for images made from memory.
    const std::string& getFilePath() const { return filePath_; }

private:
    struct PvrLayout;
    struct BlockContainer;

    /// Frees every buffer and returns to the state of a new image (the file path stays).
    void reset();
    /// Replaces the data with a new uninitialised buffer of `length` bytes.
    bool allocateData(std::size_t length);
    /// Appends a level; false when the table is full or the length does not fit a level.
    bool addLevel(unsigned char* bytes, std::size_t length);
    bool decode(const unsigned char* bytes, std::size_t length);

    bool decodePng(const unsigned char* bytes, std::size_t length);
    bool decodeJpeg(const unsigned char* bytes, std::size_t length);
    bool decodeTiff(const unsigned char* bytes, std::size_t length);
    bool decodeWebp(const unsigned char* bytes, std::size_t length);
    bool decodePvr(const unsigned char* bytes, std::size_t length);
    bool decodePvrV2(const unsigned char* bytes, std::size_t length);
    bool decodePvrV3(const unsigned char* bytes, std::size_t length);
    bool cutPvrLevels(const PvrLayout& layout);
    bool decodeEtc(const unsigned char* bytes, std::size_t length);
    bool decodeS3tc(const unsigned char* bytes, std::size_t length);
    bool decodeAtitc(const unsigned char* bytes, std::size_t length);
    bool cutBlockLevels(const BlockContainer& container);
    bool decodeTga(const unsigned char* bytes, std::size_t length);

    // When unpacked, each of the first levelCount_ levels owns its buffer and data_ is level 0's;
    // otherwise the levels point into data_, which the image owns. Buffers come from malloc.
    unsigned char* data_ = nullptr;
    ssize_t dataLength_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool unpacked_ = false;
    Format fileType_ = Format::UNKNOWN;
    PixelFormat renderFormat_ = PixelFormat::NONE;
    MipmapLevel levels_[kMaxMipmaps];
    int levelCount_ = 0;
    bool hasPremultipliedAlpha_ = true;
    std::string filePath_;
};

} // namespace engine
