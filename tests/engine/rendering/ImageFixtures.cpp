/*
 * Builds the test inputs for the image decoder: raw pixel patterns, files written through libpng,
 * libjpeg, libtiff and libwebp, and hand-laid PVR, DDS, KTX, PKM and TGA headers around block
 * payloads built here. everyKindOfFile makes one NamedFile per case, holding the size, render
 * format, level count, premultiplied flag and sample pixels a decoder should report. It then adds
 * gzip, ENZ and enciphered ENZ wraps of some of them, and these keep the inner file's
 * expectations. ScopedGpuExtensions fills the process-wide Configuration with a chosen extension
 * list for as long as it lives. Building the enciphered wrap sets the ENZ key, so the key is still
 * set once everyKindOfFile returns.
 */
#include "ImageFixtures.h"

#include "engine/foundation/Configuration.h"
#include "engine/foundation/ZipUtils.h"
#include "tests/support/Deflate.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include <jpeglib.h>

namespace imagefixtures {

using engine::PixelFormat;

namespace {

// Multi-byte fields are appended low byte first (LE) or high byte first (BE). PVR, DDS, KTX and
// TGA headers use the little-endian writers; ENZ and PKM headers use the big-endian ones.
void putLE16(Bytes& out, uint16_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void putLE32(Bytes& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void putBE16(Bytes& out, uint16_t value) {
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

void putBE32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// This is libpng's write callback. The Bytes registered through png_set_write_fn comes back as the
// I/O pointer, and each chunk of output is appended to it.
void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}


// A 16-byte header: 4 signature bytes, 16-bit words at 4 and 6, a reserved word at 8 and the inner
// file's length at 12, all big-endian. The deflated file follows it.
Bytes enzHeader(const char* signature, std::size_t payloadLength) {
    Bytes out(signature, signature + 4);
    putBE16(out, 0); // zlib
    putBE16(out, 0); // version
    putBE32(out, 0); // reserved
    putBE32(out, static_cast<uint32_t>(payloadLength));
    return out;
}

// A file that cannot be opened gives an empty vector.
Bytes readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pixel at (x, y) of a pattern, and the same pixel with its channels reordered.
Bytes patternPixel(int width, int x, int y, int channels, const Bytes& pixels) {
    // Rows are row-major and tightly packed: with width 8 and 4 channels, pixel (3, 2) starts at
    // (2 x 8 + 3) x 4 = 76.
    const auto* first = pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
    return Bytes(first, first + channels);
}

} // namespace

// The builder and the decoding tests share these four words, so the enciphered fixture and the key
// the tests set agree.
const uint32_t kEnzKey[4] = {0x0BADF00D, 0x12345678, 0x9ABCDEF0, 0x0F1E2D3C};

Bytes pattern(int width, int height, int channels) {
    Bytes out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                // Values vary with x, y and the channel, so neighbouring pixels and channels
                // differ. Pixel (0, 0) is 17, 48, 79, and with four channels its alpha is 110 |
                // 0x80 = 238.
                int value = (x * 53 + y * 97 + c * 31 + 17) & 0xFF;
                // Alpha stays well above zero, where some encoders may change the colours.
                if (channels == 4 && c == 3) value |= 0x80;
                out.push_back(static_cast<unsigned char>(value));
            }
        }
    }
    return out;
}

Bytes encodePng(const PngPicture& picture) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The structures are then freed, and an empty
    // result with a recorded test failure is returned.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the fixture";
        return {};
    }
    png_set_write_fn(png, &out, appendToBytes, nullptr);
    // For Adam7 pictures, png_write_image writes every pass from the full set of rows given below.
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Palette bytes are read as RGB triples; one or two trailing bytes are ignored.
    for (std::size_t i = 0; i + 2 < picture.palette.size(); i += 3) {
        palette.push_back(png_color{picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
    }
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!picture.transparency.empty()) {
        png_color_16 key{};
        const Bytes& t = picture.transparency;
        // Grey and RGB keys are read as big-endian 16-bit samples, two bytes per channel, so {0,
        // 40} keys grey 40.
        if (picture.colorType == PNG_COLOR_TYPE_GRAY) key.gray = static_cast<png_uint_16>(t[0] << 8 | t[1]);
        if (picture.colorType == PNG_COLOR_TYPE_RGB) {
            key.red = static_cast<png_uint_16>(t[0] << 8 | t[1]);
            key.green = static_cast<png_uint_16>(t[2] << 8 | t[3]);
            key.blue = static_cast<png_uint_16>(t[4] << 8 | t[5]);
        }
        const bool indexed = picture.colorType == PNG_COLOR_TYPE_PALETTE;
        // For a palette the transparency bytes are per-entry alphas, counted by their number.
        // Other colour types pass the single key colour.
        png_set_tRNS(png, info, indexed ? t.data() : nullptr, indexed ? static_cast<int>(t.size()) : 1, &key);
    }
    png_write_info(png, info);
    // The stride comes from libpng after the header is written, so packed depths work: 8 pixels at
    // 1 bit make 1 byte a row, and 3 pixels at 4 bits make 2.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y) rows.push_back(const_cast<png_bytep>(picture.rows.data() + y * rowBytes));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes encodePng(int width, int height, int channels, const Bytes& pixels) {
    // Channel counts 1 to 4 select grey, grey with alpha, RGB and RGBA.
    static const int kColorTypes[] = {0, PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                      PNG_COLOR_TYPE_RGB_ALPHA};
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = kColorTypes[channels];
    // The pixels are used as rows exactly as given, so they must be packed at width x channels
    // bytes a row.
    picture.rows = pixels;
    return encodePng(picture);
}

Bytes encodeJpeg(int width, int height, int channels, const Bytes& pixels, bool progressive) {
    jpeg_compress_struct compressor;
    jpeg_error_mgr errors;
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and sets size as it writes. Both are read after
    // jpeg_finish_compress, and the buffer is then released with free.
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = static_cast<JDIMENSION>(width);
    compressor.image_height = static_cast<JDIMENSION>(height);
    compressor.input_components = channels;
    compressor.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, 95, TRUE);
    if (progressive) jpeg_simple_progression(&compressor);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        // Rows are fed one at a time from the packed buffer, starting at next_scanline x width x
        // channels.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + compressor.next_scanline * width * channels);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&compressor);
    std::free(buffer);
    return out;
}

Bytes encodeTiff(int width, int height, int channels, const Bytes& pixels, bool bigEndian) {
    // libtiff writes to a path, so the file goes into a temporary folder and is read back whole
    // once TIFFClose has finished it.
    testsupport::TempDir folder;
    const std::string path = folder.file("fixture.tif");
    // The letter after w selects big-endian (b) or little-endian (l) byte order for the whole
    // file.
    TIFF* tiff = TIFFOpen(path.c_str(), bigEndian ? "wb" : "wl");
    if (tiff == nullptr) {
        ADD_FAILURE() << "libtiff could not write the fixture";
        return {};
    }
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    // All rows go into one strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    if (channels == 4) {
        // Marks the fourth sample as unassociated alpha. The expectations for this fixture hold
        // the colour already multiplied by alpha: 200 at alpha 128 is read back as 100, within 1.
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    for (int y = 0; y < height; ++y) {
        TIFFWriteScanline(tiff, const_cast<unsigned char*>(pixels.data() + y * width * channels), y, 0);
    }
    TIFFClose(tiff);
    return readWholeFile(path);
}

Bytes encodeWebpLossless(int width, int height, const Bytes& rgba) {
    uint8_t* output = nullptr;
    // The stride is 4 bytes a pixel. libwebp allocates the output, which is copied and then
    // released with WebPFree.
    const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output);
    Bytes out(output, output + size);
    WebPFree(output);
    return out;
}

Bytes encodeWebpLossy(int width, int height, const Bytes& rgb) {
    uint8_t* output = nullptr;
    // Quality 95 of 100, with 3 bytes a pixel of input.
    const std::size_t size = WebPEncodeRGB(rgb.data(), width, height, width * 3, 95, &output);
    Bytes out(output, output + size);
    WebPFree(output);
    return out;
}

Bytes gzipWrap(const Bytes& file) {
    return testsupport::deflateBytes(file, 15 + 16);
}

Bytes enzWrap(const Bytes& file) {
    // The header records the inner file's length, and the deflated bytes follow it unenciphered.
    return concat({enzHeader("ENZ!", file.size()), testsupport::deflateBytes(file, 15)});
}

Bytes enzpWrap(const Bytes& file) {
    // Sets the process-wide key before enciphering, which leaves it set after this returns.
    engine::ZipUtils::setENZKey({kEnzKey[0], kEnzKey[1], kEnzKey[2], kEnzKey[3]});
    Bytes out = concat({enzHeader("ENZp", file.size()), testsupport::deflateBytes(file, 15)});
    // Enciphering is the same operation as deciphering, over the words from offset 12.
    std::vector<uint32_t> words((out.size() - 12) / 4);
    std::memcpy(words.data(), out.data() + 12, words.size() * 4);
    // The call works in place on the word copy, which is then written back over the same bytes.
    EXPECT_TRUE(engine::ZipUtils::decodeEncryptedENZ(words.data(), static_cast<ssize_t>(words.size())));
    std::memcpy(out.data() + 12, words.data(), words.size() * 4);
    return out;
}

Bytes pvrV2(uint32_t width, uint32_t height, uint8_t formatCode, const Bytes& payload) {
    Bytes out;
    // Eleven 32-bit fields take 44 bytes: the header length 52, height, width, a zero word, the
    // format code, the payload length and five more zero words. "PVR!" then sits at 44 and the
    // surface count at 48, so the payload starts at 52.
    for (uint32_t field : {52u, height, width, 0u, uint32_t{formatCode}, static_cast<uint32_t>(payload.size()), 0u, 0u,
                           0u, 0u, 0u}) {
        putLE32(out, field);
    }
    out.insert(out.end(), {'P', 'V', 'R', '!'});
    putLE32(out, 1); // surfaces
    append(out, payload);
    return out;
}

Bytes pvrV3(uint32_t width, uint32_t height, uint64_t pixelFormat, uint32_t levels, const Bytes& payload,
            uint32_t metadataLength) {
    Bytes out;
    // Thirteen 32-bit words (52 bytes) come before the metadata: an identifying word, flags, the
    // 64-bit pixel format split low word then high, two zero words, height at 24, width at 28,
    // three 1s, the level count at 44 and the metadata length at 48. metadataLength zero bytes
    // then precede the payload.
    putLE32(out, 0x03525650);
    putLE32(out, 0); // flags
    putLE32(out, static_cast<uint32_t>(pixelFormat));
    putLE32(out, static_cast<uint32_t>(pixelFormat >> 32));
    for (uint32_t field : {0u, 0u, height, width, 1u, 1u, 1u, levels, metadataLength}) putLE32(out, field);
    out.resize(out.size() + metadataLength, 0);
    append(out, payload);
    return out;
}

Bytes dds(uint32_t width, uint32_t height, uint32_t mipmaps, const char* fourCC, const Bytes& payload) {
    Bytes out = {'D', 'D', 'S', ' '};
    putLE32(out, 124);        // header size
    putLE32(out, 0x000A1007); // caps, height, width, pixel format, mipmap count, linear size
    putLE32(out, height);
    putLE32(out, width);
    putLE32(out, 0); // linear size
    putLE32(out, 0); // depth
    putLE32(out, mipmaps);
    // Zero-fills up to the pixel format block at 76, whose code lands at 84. Resizing to 128
    // covers the 4-byte magic plus the 124-byte header, so the payload starts at 128.
    out.resize(76, 0);
    putLE32(out, 32); // pixel format size
    putLE32(out, 4);  // four-character code present
    out.insert(out.end(), fourCC, fourCC + 4);
    out.resize(128, 0);
    append(out, payload);
    return out;
}

Bytes ktx(uint32_t width, uint32_t height, uint32_t internalFormat, const std::vector<Bytes>& levels,
          uint32_t keyValueLength) {
    Bytes out = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
    // After the 12-byte identifier, these thirteen fields put the internal format at 28, width at
    // 36, height at 40, the level count at 56 and the key/value length at 60. The key/value bytes
    // are zeros.
    for (uint32_t field : {0x04030201u, 0u, 1u, 0u, internalFormat, 0x1908u, width, height, 0u, 0u, 1u,
                           static_cast<uint32_t>(levels.size()), keyValueLength}) {
        putLE32(out, field);
    }
    out.resize(out.size() + keyValueLength, 0);
    for (const Bytes& level : levels) {
        // Each level follows its own length word, which is why a level kept as blocks starts 4
        // bytes after the previous one ends.
        putLE32(out, static_cast<uint32_t>(level.size()));
        append(out, level);
    }
    return out;
}

Bytes pkm(uint16_t width, uint16_t height, const Bytes& blocks) {
    Bytes out = {'P', 'K', 'M', ' ', '1', '0'};
    putBE16(out, 0);
    // Rounds up to a multiple of 4: 5 + 3 = 8 stays 8, and 4 + 3 = 7 becomes 4. The true size
    // follows at 12 and 14.
    putBE16(out, static_cast<uint16_t>((width + 3) & ~3));
    putBE16(out, static_cast<uint16_t>((height + 3) & ~3));
    putBE16(out, width);
    putBE16(out, height);
    append(out, blocks);
    return out;
}

Bytes tga(uint8_t type, int16_t width, int16_t height, uint8_t depth, uint8_t descriptor, const Bytes& pixelData,
          const std::string& imageId) {
    // An 18-byte header with the image ID length in byte 0, the type in byte 2, width and height
    // at 12 and 14, depth at 16 and the descriptor at 17. The image ID follows, then the pixel
    // data.
    Bytes out = {static_cast<unsigned char>(imageId.size()), 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Sizes are stored as their 16-bit two's-complement pattern, so -2 is written as 0xFE, 0xFF.
    putLE16(out, static_cast<uint16_t>(width));
    putLE16(out, static_cast<uint16_t>(height));
    out.push_back(depth);
    out.push_back(descriptor);
    out.insert(out.end(), imageId.begin(), imageId.end());
    append(out, pixelData);
    return out;
}

Bytes repeat(const Bytes& block, std::size_t count) {
    Bytes out;
    for (std::size_t i = 0; i < count; ++i) append(out, block);
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) append(out, part);
    return out;
}

// 8 bytes: two 16-bit endpoints, then sixteen 2-bit indices with texel 0 in the lowest bits.
// Indices 0x4 give texel 0 index 0 and texel 1 index 1.
Bytes colourBlock(uint16_t c0, uint16_t c1, uint32_t indices) {
    Bytes out;
    putLE16(out, c0);
    putLE16(out, c1);
    putLE32(out, indices);
    return out;
}

Bytes explicitAlphaBlock(uint8_t nibble) {
    // Sixteen 4-bit alphas that all share one nibble. Nibble 8 fills every byte with 0x88, which
    // the DXT3 fixture expects as alpha 136.
    return Bytes(8, static_cast<unsigned char>(nibble | nibble << 4));
}

Bytes interpolatedAlphaBlock(uint8_t a0, uint8_t a1, uint8_t index) {
    Bytes out = {a0, a1};
    uint64_t bits = 0;
    // Sixteen 3-bit indices, packed from the lowest bit, fill 48 bits. They are written as six
    // bytes after the two endpoints, 8 bytes in all.
    for (int texel = 0; texel < 16; ++texel) bits |= uint64_t{index} << (3 * texel);
    for (int shift = 0; shift < 48; shift += 8) out.push_back(static_cast<unsigned char>(bits >> shift));
    return out;
}

Bytes etc1Block(uint8_t red5, uint8_t green5, uint8_t blue5) {
    // Zero deltas; table codewords 0; the differential bit set; not flipped; every index 0.
    return {static_cast<unsigned char>(red5 << 3), static_cast<unsigned char>(green5 << 3),
            static_cast<unsigned char>(blue5 << 3), 0x02, 0, 0, 0, 0};
}

uint8_t etc1Channel(uint8_t value5) {
    // Worked values: 16 gives 128 | 4 = 132, plus 2 is 134; 31 gives 255 + 2 = 257, clamped to
    // 255; 0 gives 2.
    const int expanded = (value5 << 3 | value5 >> 2) + 2; // table 0's first modifier is +2
    return static_cast<uint8_t>(expanded > 255 ? 255 : expanded);
}

Bytes pvrtcWhiteBlock() {
    // Modulation word 0; colour word: B opaque white, A opaque white, mode bit clear.
    return {0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF};
}

// The string is kept in a member, so the pointer given to the report stays valid for the object's
// lifetime. The maximum texture size is fixed at 4096.
ScopedGpuExtensions::ScopedGpuExtensions(std::string extensions) : extensions_(std::move(extensions)) {
    engine::GPUReport report;
    report.extensions = extensions_.c_str();
    report.maxTextureSize = 4096;
    engine::Configuration::getInstance()->gatherGPUInfo(report);
}

ScopedGpuExtensions::~ScopedGpuExtensions() {
    // Destroys the process-wide configuration so the chosen extensions do not reach later tests.
    engine::Configuration::destroyInstance();
}

int bytesPerPixel(PixelFormat format) {
    const engine::PixelFormatInfo* info = engine::findPixelFormatInfo(format);
    // Counts whole bytes only: a format under 8 bits a pixel gives 0, and so does an unknown
    // format.
    return info != nullptr ? info->bitsPerPixel / 8 : 0;
}

std::vector<NamedFile> everyKindOfFile() {
    std::vector<NamedFile> files;
    const Bytes white = {255, 255, 255, 255};

    // PNG: every colour type, low and high bit depths, palettes with and without transparency.
    {
        Bytes rgba = pattern(4, 3, 4);
        const Bytes translucent = {200, 100, 50, 128};
        // Byte (1 x 4 + 1) x 4 = 20 starts pixel (1, 1). It becomes 200, 100, 50 at alpha 128 and
        // is expected back premultiplied as 100, 50, 25, about 200 x 128 / 255 and so on.
        std::copy(translucent.begin(), translucent.end(), rgba.begin() + (1 * 4 + 1) * 4);
        files.push_back({"png-rgba", encodePng(4, 3, 4, rgba), 4, 3, PixelFormat::RGBA8888, 0, true,
                         {{1, 1, {100, 50, 25, 128}}}});
        const Bytes rgb = pattern(5, 3, 3);
        files.push_back({"png-rgb", encodePng(5, 3, 3, rgb), 5, 3, PixelFormat::RGB888, 0, false,
                         {{2, 1, patternPixel(5, 2, 1, 3, rgb)}}});
        const Bytes grey = pattern(3, 3, 1);
        files.push_back({"png-grey", encodePng(3, 3, 1, grey), 3, 3, PixelFormat::I8, 0, false,
                         {{2, 2, patternPixel(3, 2, 2, 1, grey)}}});
        const Bytes greyAlpha = pattern(3, 2, 2);
        files.push_back({"png-grey-alpha", encodePng(3, 2, 2, greyAlpha), 3, 2, PixelFormat::AI88, 0, false,
                         {{1, 1, patternPixel(3, 1, 1, 2, greyAlpha)}}});

        // 16-bit samples: pixel (1, 0) is 0xAB12, and only its high byte 0xAB is expected.
        PngPicture grey16{2, 2, PNG_COLOR_TYPE_GRAY, 16, {0x00, 0x00, 0xAB, 0x12, 0x12, 0x34, 0xFF, 0xFF}};
        files.push_back({"png-grey16", encodePng(grey16), 2, 2, PixelFormat::I8, 0, false, {{1, 0, {0xAB}}}});
        // 1-bit rows 0xA0 and 0x01: row 0 reads 1, 0, 1, 0, 0, 0, 0, 0, and row 1 sets only pixel
        // 7. Set bits are expected as 255.
        PngPicture grey1{8, 2, PNG_COLOR_TYPE_GRAY, 1, {0xA0, 0x01}};
        files.push_back({"png-grey1", encodePng(grey1), 8, 2, PixelFormat::I8, 0, false,
                         {{0, 0, {255}}, {1, 0, {0}}, {7, 1, {255}}}});
        // Grey 40 is the transparent key, so pixel 0 gets alpha 0 and pixel 90 stays opaque,
        // giving a two-channel result.
        PngPicture greyKey{2, 1, PNG_COLOR_TYPE_GRAY, 8, {40, 90}, {}, {0, 40}};
        files.push_back({"png-grey-trns", encodePng(greyKey), 2, 1, PixelFormat::AI88, 0, false,
                         {{0, 0, {40, 0}}, {1, 0, {90, 255}}}});
        // Indices 0, 1, 1, 0 point into two palette entries. Only entry 0 has a transparency byte
        // (128), so it comes back premultiplied while entry 1 stays opaque.
        PngPicture indexed{2, 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 1, 0}, {200, 100, 50, 10, 20, 30}, {128}};
        files.push_back({"png-palette-trns", encodePng(indexed), 2, 2, PixelFormat::RGBA8888, 0, true,
                         {{0, 0, {100, 50, 25, 128}}, {1, 0, {10, 20, 30, 255}}}});
        // Packed 4-bit indices 0, 1, 2 in the bytes 0x01, 0x20: three pixels, two bytes a row.
        PngPicture indexed4{3, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x01, 0x20}, {9, 8, 7, 60, 70, 80, 1, 2, 3}};
        files.push_back({"png-palette4", encodePng(indexed4), 3, 1, PixelFormat::RGB888, 0, false,
                         {{0, 0, {9, 8, 7}}, {1, 0, {60, 70, 80}}, {2, 0, {1, 2, 3}}}});
        PngPicture rgb16{1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}};
        files.push_back({"png-rgb16", encodePng(rgb16), 1, 1, PixelFormat::RGB888, 0, false, {{0, 0, {0x12, 0x56, 0x9A}}}});
        PngPicture interlaced{9, 9, PNG_COLOR_TYPE_RGB, 8, pattern(9, 9, 3)};
        interlaced.interlaced = true;
        files.push_back({"png-interlaced", encodePng(interlaced), 9, 9, PixelFormat::RGB888, 0, false,
                         {{6, 7, patternPixel(9, 6, 7, 3, interlaced.rows)}}});
    }

    // JPEG: colour (YCbCr) baseline and progressive, greyscale. Flat colours survive the loss.
    {
        Bytes flat;
        for (int i = 0; i < 16 * 16; ++i) flat.insert(flat.end(), {200, 40, 90});
        files.push_back({"jpeg-rgb", encodeJpeg(16, 16, 3, flat), 16, 16, PixelFormat::RGB888, 0, false,
                         {{5, 9, {200, 40, 90}, 4}}});
        files.push_back({"jpeg-progressive", encodeJpeg(16, 16, 3, flat, true), 16, 16, PixelFormat::RGB888, 0, false,
                         {{15, 15, {200, 40, 90}, 4}}});
        files.push_back({"jpeg-grey", encodeJpeg(16, 8, 1, Bytes(16 * 8, 77)), 16, 8, PixelFormat::I8, 0, false,
                         {{3, 3, {77}, 2}}});
    }

    // TIFF: little-endian RGBA with unassociated alpha (premultiplied by the reader), big-endian RGB.
    {
        Bytes rgba = pattern(3, 2, 4);
        const Bytes translucent = {200, 100, 50, 128};
        // Byte 4 starts pixel (1, 0) of the 3-wide RGBA image.
        std::copy(translucent.begin(), translucent.end(), rgba.begin() + 4);
        files.push_back({"tiff-rgba-le", encodeTiff(3, 2, 4, rgba, false), 3, 2, PixelFormat::RGBA8888, 0, true,
                         {{1, 0, {100, 50, 25, 128}, 1}}});
        const Bytes rgb = pattern(3, 2, 3);
        Bytes expected = patternPixel(3, 2, 1, 3, rgb);
        // An RGB TIFF is expected as RGBA8888, with alpha 255 added.
        expected.push_back(255);
        files.push_back({"tiff-rgb-be", encodeTiff(3, 2, 3, rgb, true), 3, 2, PixelFormat::RGBA8888, 0, true,
                         {{2, 1, expected}}});
    }

    // WebP: lossless with alpha (exact), lossy.
    {
        const Bytes rgba = pattern(4, 4, 4);
        files.push_back({"webp-lossless", encodeWebpLossless(4, 4, rgba), 4, 4, PixelFormat::RGBA8888, 0, false,
                         {{3, 2, patternPixel(4, 3, 2, 4, rgba)}}});
        Bytes flat;
        for (int i = 0; i < 16 * 16; ++i) flat.insert(flat.end(), {30, 160, 220});
        // The lossy encoder is allowed 6 steps per channel.
        files.push_back({"webp-lossy", encodeWebpLossy(16, 16, flat), 16, 16, PixelFormat::RGBA8888, 0, false,
                         {{8, 8, {30, 160, 220, 255}, 6}}});
    }

    // PVR version 2: uncompressed with a full mipmap chain, PVRTC decoded in software.
    {
        const Bytes level0 = pattern(8, 8, 4);
        files.push_back({"pvr2-rgba8888-mipmaps",
                         pvrV2(8, 8, 0x12, concat({level0, pattern(4, 4, 4), pattern(2, 2, 4), pattern(1, 1, 4)})), 8,
                         8, PixelFormat::RGBA8888, 4, false, {{3, 2, patternPixel(8, 3, 2, 4, level0)}}});
        const Bytes grey = pattern(4, 4, 1);
        files.push_back({"pvr2-i8", pvrV2(4, 4, 0x16, grey), 4, 4, PixelFormat::I8, 1, false,
                         {{1, 3, patternPixel(4, 1, 3, 1, grey)}}});
        // 8 x 8, 4 x 4, 2 x 2 and 1 x 1 take 2 x 2 blocks each.
        files.push_back({"pvr2-pvrtc4-mipmaps", pvrV2(8, 8, 0x19, repeat(pvrtcWhiteBlock(), 16)), 8, 8,
                         PixelFormat::RGBA8888, 4, false, {{7, 7, white}}});
        files.push_back({"pvr2-pvrtc2", pvrV2(16, 8, 0x18, repeat(pvrtcWhiteBlock(), 4)), 16, 8,
                         PixelFormat::RGBA8888, 1, false, {{15, 0, white}}});
    }

    // PVR version 3: ETC1 with two levels, uncompressed behind metadata, PVRTC.
    {
        // Every ETC1 block here holds one colour, so the expected pixel is etc1Channel of the
        // block's 5-bit values.
        const Bytes etc = {etc1Channel(16), etc1Channel(8), etc1Channel(4)};
        // 16 + 4 blocks: the 16 x 16 level is 4 x 4 blocks and its 8 x 8 level is 2 x 2.
        files.push_back({"pvr3-etc1-mipmaps", pvrV3(16, 16, kPvr3Etc1, 2, repeat(etc1Block(16, 8, 4), 16 + 4)), 16,
                         16, PixelFormat::RGB888, 2, true, {{5, 7, etc}}});
        const Bytes level0 = pattern(4, 4, 4);
        // 8 bytes of metadata sit between the header and the 4 x 4 and 2 x 2 levels.
        files.push_back({"pvr3-rgba8888-metadata", pvrV3(4, 4, kPvr3RGBA8888, 2, concat({level0, pattern(2, 2, 4)}), 8),
                         4, 4, PixelFormat::RGBA8888, 2, true, {{2, 3, patternPixel(4, 2, 3, 4, level0)}}});
        const Bytes greyAlpha = pattern(2, 2, 2);
        files.push_back({"pvr3-l8a8", pvrV3(2, 2, kPvr3L8A8, 1, greyAlpha), 2, 2, PixelFormat::AI88, 1, true,
                         {{1, 1, patternPixel(2, 1, 1, 2, greyAlpha)}}});
        files.push_back({"pvr3-pvrtc4", pvrV3(8, 8, kPvr3Pvrtc4RGBA, 1, repeat(pvrtcWhiteBlock(), 4)), 8, 8,
                         PixelFormat::RGBA8888, 1, true, {{0, 7, white}}});
        files.push_back({"pvr3-pvrtc2", pvrV3(16, 8, kPvr3Pvrtc2RGB, 1, repeat(pvrtcWhiteBlock(), 4)), 16, 8,
                         PixelFormat::RGBA8888, 1, true, {{9, 5, white}}});
    }

    // ETC1 in a PKM file, 5 x 5: four blocks, the last one another colour.
    files.push_back({"pkm-etc1", pkm(5, 5, concat({repeat(etc1Block(31, 0, 0), 3), etc1Block(0, 0, 31)})), 5, 5,
                     PixelFormat::RGB888, 0, true,
                     {{0, 0, {255, etc1Channel(0), etc1Channel(0)}}, {4, 4, {etc1Channel(0), etc1Channel(0), 255}}}});

    // S3TC in DDS files: DXT1 with four levels, DXT3 and DXT5 with alpha.
    {
        // Texel 0 takes c0 (red), texel 1 c1 (blue).
        const Bytes level0 = repeat(colourBlock(0xF800, 0x001F, 0x4), 4);
        const Bytes smaller = colourBlock(0x07E0, 0x0000, 0);
        // Pixel (0, 0) is texel 0 of level 0, red 248. Pixel (5, 4) is texel (1, 0) of a later
        // block, index 1, so it is blue.
        files.push_back({"dds-dxt1-mipmaps", dds(8, 8, 4, "DXT1", concat({level0, smaller, smaller, smaller})), 8, 8,
                         PixelFormat::RGBA8888, 4, true, {{0, 0, {248, 0, 0, 255}}, {5, 4, {0, 0, 248, 255}}}});
        // Alpha nibble 8 is expected as 8 x 17 = 136.
        files.push_back({"dds-dxt3", dds(4, 4, 0, "DXT3", concat({explicitAlphaBlock(8), colourBlock(0xFFFF, 0, 0)})),
                         4, 4, PixelFormat::RGBA8888, 1, true, {{2, 2, {248, 255, 248, 136}}}});
        // Both alpha endpoints are 200, so index 5 still gives 200.
        files.push_back({"dds-dxt5",
                         dds(4, 4, 1, "DXT5", concat({interpolatedAlphaBlock(200, 200, 5), colourBlock(0x07E0, 0, 0)})),
                         4, 4, PixelFormat::RGBA8888, 1, true, {{3, 1, {0, 255, 0, 200}}}});
    }

    // ATC in KTX files: RGB with four levels, explicit and interpolated alpha.
    {
        // In ATC the first output byte comes from the endpoints' low bits: c0 0x7C00 is (0, 0, 248).
        const Bytes level0 = repeat(colourBlock(0x7C00, 0x001F, 0xC), 4);
        const Bytes smaller = colourBlock(0x7C00, 0x001F, 0);
        // Key/value length 12 moves the first level further in. Pixel (5, 0) is texel 1 of the
        // second block, which has index 3 from indices 0xC.
        files.push_back({"ktx-atc-rgb-mipmaps", ktx(8, 8, kAtcRGB, {level0, smaller, smaller, smaller}, 12), 8, 8,
                         PixelFormat::RGBA8888, 4, true, {{0, 0, {0, 0, 248, 255}}, {5, 0, {248, 0, 0, 255}}}});
        // Explicit alpha nibble 5 is expected as 5 x 17 = 85.
        files.push_back({"ktx-atc-explicit",
                         ktx(4, 4, kAtcExplicitAlpha, {concat({explicitAlphaBlock(5), colourBlock(0x7C00, 0, 0)})}), 4,
                         4, PixelFormat::RGBA8888, 1, true, {{1, 2, {0, 0, 248, 85}}}});
        // Interpolated alpha between endpoints 0 and 255 at index 2 is expected as 51.
        files.push_back({"ktx-atc-interpolated",
                         ktx(4, 4, kAtcInterpolatedAlpha,
                             {concat({interpolatedAlphaBlock(0, 255, 2), colourBlock(0x7C00, 0, 0)})}),
                         4, 4, PixelFormat::RGBA8888, 1, true, {{3, 3, {0, 0, 248, 51}}}});
    }

    // TGA: true colour of 16, 24 and 32 bits, grey, run-length, an image ID, top row first.
    {
        // Pixels are stored as BGR, so (0, 0) is expected as 3, 2, 1, the first stored triple
        // reversed, and (2, 1) as the last triple reversed.
        const Bytes bgr = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        files.push_back({"tga-24", tga(2, 3, 2, 24, 0, bgr), 3, 2, PixelFormat::RGB888, 0, false,
                         {{0, 0, {3, 2, 1}}, {2, 1, {18, 17, 16}}}});
        const Bytes bgra = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        // With descriptor 0x28, pixel (0, 0) is expected from the second stored row: 9, 10, 11, 12
        // read as R 11, G 10, B 9, A 12.
        files.push_back({"tga-32-flipped", tga(2, 2, 2, 32, 0x28, bgra), 2, 2, PixelFormat::RGBA8888, 0, false,
                         {{0, 0, {11, 10, 9, 12}}, {1, 1, {7, 6, 5, 8}}}});
        // 16-bit pixels are kept as their stored bytes, in RGB5A1.
        files.push_back({"tga-16", tga(2, 2, 1, 16, 0, {0x34, 0x12, 0x78, 0x56}), 2, 1, PixelFormat::RGB5A1, 0, false,
                         {{1, 0, {0x78, 0x56}}}});
        // Type 3, 8-bit grey, one byte a pixel.
        files.push_back({"tga-grey", tga(3, 2, 2, 8, 0, {10, 20, 30, 40}), 2, 2, PixelFormat::I8, 0, false,
                         {{1, 1, {40}}}});
        // Packet 0x82 repeats pixel 1, 2, 3 three times, and 0x00 is one raw pixel 4, 5, 6. So x =
        // 2 reads 3, 2, 1 and x = 3 reads 6, 5, 4.
        NamedFile rle{"tga-rle", tga(10, 4, 1, 24, 0, {0x82, 1, 2, 3, 0x00, 4, 5, 6}), 4, 1, PixelFormat::RGB888, 0,
                      false, {{2, 0, {3, 2, 1}}, {3, 0, {6, 5, 4}}}};
        // Only cuts of at most 18 bytes, within the header, are expected to fail for this file.
        rle.loadsWhenCut = true;
        files.push_back(rle);
        // The 3-byte image ID sits between the header and the pixels and has to be skipped.
        files.push_back({"tga-image-id", tga(2, 1, 1, 24, 0, {7, 8, 9}, "id!"), 1, 1, PixelFormat::RGB888, 0, false,
                         {{0, 0, {9, 8, 7}}}});
    }

    // Wrapped files decode like the file inside.
    const auto wrap = [&files](const char* wrapper, const std::string& innerName, Bytes (*wrapBytes)(const Bytes&)) {
        // The inner file must already be in the list. Its expectations are copied, and only the
        // name and bytes change.
        const auto inner = std::find_if(files.begin(), files.end(),
                                        [&innerName](const NamedFile& file) { return file.name == innerName; });
        NamedFile wrapped = *inner;
        wrapped.name = std::string(wrapper) + "-" + innerName;
        wrapped.bytes = wrapBytes(inner->bytes);
        files.push_back(wrapped);
    };
    wrap("gzip", "png-rgba", gzipWrap);
    wrap("enz", "png-rgba", enzWrap);
    // Wrapping for enzp sets the ENZ key as a side effect.
    wrap("enzp", "png-rgba", enzpWrap);
    wrap("gzip", "dds-dxt1-mipmaps", gzipWrap);
    wrap("enz", "pvr3-etc1-mipmaps", enzWrap);
    return files;
}

} // namespace imagefixtures
