#pragma once
// Picture files for the image tests, written at test time: PNG, JPEG, TIFF and WebP through
// their libraries' encoders, the containers (PVR, DDS, KTX, PKM, TGA) byte by byte, and the
// gzip and ENZ wrappings. Block data is chosen so that the decoded colours are known.

#include "engine/rendering/PixelFormat.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace imagefixtures {

using Bytes = std::vector<unsigned char>;

/// A deterministic pattern of width x height pixels of `channels` bytes.
Bytes pattern(int width, int height, int channels);

// Library-encoded pictures.

/// Rows as PNG stores them (big-endian 16-bit samples, packed low bit depths).
struct PngPicture {
    int width = 0;
    int height = 0;
    int colorType = 0;
    int bitDepth = 8;
    Bytes rows{};
    Bytes palette{};      // R, G, B triplets
    Bytes transparency{}; // the tRNS chunk's bytes, as PNG stores them
    bool interlaced = false;
};
Bytes encodePng(const PngPicture& picture);
/// An 8-bit picture of `channels` 1 (grey), 2 (grey, alpha), 3 (RGB) or 4 (RGBA).
Bytes encodePng(int width, int height, int channels, const Bytes& pixels);
Bytes encodeJpeg(int width, int height, int channels, const Bytes& pixels, bool progressive = false);
/// RGB or RGBA (unassociated alpha) pixels, in little- or big-endian byte order.
Bytes encodeTiff(int width, int height, int channels, const Bytes& pixels, bool bigEndian);
Bytes encodeWebpLossless(int width, int height, const Bytes& rgba);
Bytes encodeWebpLossy(int width, int height, const Bytes& rgb);

// Wrappings.

Bytes gzipWrap(const Bytes& file);
/// "ENZ!" around a zlib stream of the file.
Bytes enzWrap(const Bytes& file);
/// "ENZp": enciphered with kEnzKey, which the test sets through the compressed-data helpers.
Bytes enzpWrap(const Bytes& file);
extern const uint32_t kEnzKey[4];

// Containers, written from their headers' fields.

Bytes pvrV2(uint32_t width, uint32_t height, uint8_t formatCode, const Bytes& payload);
Bytes pvrV3(uint32_t width, uint32_t height, uint64_t pixelFormat, uint32_t levels, const Bytes& payload,
            uint32_t metadataLength = 0);
Bytes dds(uint32_t width, uint32_t height, uint32_t mipmaps, const char* fourCC, const Bytes& payload);
/// Each level gets its 32-bit image size in front of it.
Bytes ktx(uint32_t width, uint32_t height, uint32_t internalFormat, const std::vector<Bytes>& levels,
          uint32_t keyValueLength = 0);
Bytes pkm(uint16_t width, uint16_t height, const Bytes& blocks);
Bytes tga(uint8_t type, int16_t width, int16_t height, uint8_t depth, uint8_t descriptor, const Bytes& pixelData,
          const std::string& imageId = "");

// Blocks with known colours.

Bytes repeat(const Bytes& block, std::size_t count);
Bytes concat(std::initializer_list<Bytes> parts);
/// The 8-byte colour block of S3TC and ATC: two 16-bit endpoints and sixteen 2-bit indices
/// (texel 0 in the lowest bits).
Bytes colourBlock(uint16_t c0, uint16_t c1, uint32_t indices);
/// DXT3 alpha: sixteen 4-bit values; DXT5 alpha: endpoints and 3-bit indices of one value.
Bytes explicitAlphaBlock(uint8_t nibble);
Bytes interpolatedAlphaBlock(uint8_t a0, uint8_t a1, uint8_t index);
/// ETC1 in differential mode with zero deltas, table 0 and every pixel index 0: each pixel is
/// the 5-bit base colour expanded to 8 bits, plus 2.
Bytes etc1Block(uint8_t red5, uint8_t green5, uint8_t blue5);
/// ETC1 colour of that block, as the decoder gives it.
uint8_t etc1Channel(uint8_t value5);
/// PVRTC block whose colours A and B are both opaque white: white whatever the modulation.
Bytes pvrtcWhiteBlock();

// GL internal formats of ATC data in KTX files.
constexpr uint32_t kAtcRGB = 0x8C92;
constexpr uint32_t kAtcExplicitAlpha = 0x8C93;
constexpr uint32_t kAtcInterpolatedAlpha = 0x87EE;

// PVR version 3 pixel formats.
constexpr uint64_t kPvr3Pvrtc2RGB = 0;
constexpr uint64_t kPvr3Pvrtc4RGBA = 3;
constexpr uint64_t kPvr3Etc1 = 6;
constexpr uint64_t kPvr3Dxt1 = 7;
constexpr uint64_t kPvr3RGBA8888 = 0x0808080861626772;
constexpr uint64_t kPvr3BGRA8888 = 0x0808080861726762;
constexpr uint64_t kPvr3L8A8 = 0x000008080000616C;

/// What a test expects of one pixel of level 0.
struct Sample {
    int x = 0;
    int y = 0;
    Bytes pixel;
    int tolerance = 0; // per channel, for lossy encoders
};

/// One file of a kind and variant the loader accepts (with no GPU capabilities), and what it
/// decodes to.
struct NamedFile {
    std::string name;
    Bytes bytes;
    int width;
    int height;
    engine::PixelFormat format;
    int levels;
    bool premultiplied;
    std::vector<Sample> samples;
    // A run-length TGA whose data ends early still loads: the pixels it does not reach stay zero.
    bool loadsWhenCut = false;
};
std::vector<NamedFile> everyKindOfFile();

/// Makes the configuration report a GPU with the given extensions (and textures of any size)
/// while it lives; afterwards the configuration is rebuilt with no capabilities, as in every
/// other test.
class ScopedGpuExtensions {
public:
    explicit ScopedGpuExtensions(std::string extensions);
    ~ScopedGpuExtensions();
    ScopedGpuExtensions(const ScopedGpuExtensions&) = delete;
    ScopedGpuExtensions& operator=(const ScopedGpuExtensions&) = delete;

private:
    std::string extensions_; // the configuration borrows the text
};

constexpr const char* kPvrtcExtension = "GL_IMG_texture_compression_pvrtc";
constexpr const char* kS3tcExtension = "GL_EXT_texture_compression_s3tc";
constexpr const char* kAtcExtension = "GL_AMD_compressed_ATC_texture";
constexpr const char* kBgraExtension = "GL_IMG_texture_format_BGRA8888";

/// Bytes per pixel of an uncompressed format.
int bytesPerPixel(engine::PixelFormat format);

} // namespace imagefixtures
