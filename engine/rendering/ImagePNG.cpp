// PNG decoding through libpng, from memory.

#include "engine/foundation/Log.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/ImageBytes.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "RGBA bytes are premultiplied as one 32-bit word");

constexpr std::size_t kPngSignatureLength = 8;

// The reading position that libpng's read procedure advances.
struct MemorySource {
    const unsigned char* bytes;
    std::size_t size;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->size - source->offset) png_error(png, "pngReaderCallback failed");
    std::memcpy(out, source->bytes + source->offset, count);
    source->offset += count;
}

// Colours times (alpha + 1) / 256, done on each row as libpng hands it over, while it is still
// in the cache. Two channels share one multiplication: each product fits in its 16-bit lane.
void premultiplyRow(png_structp, png_row_infop row, png_bytep pixels) {
    if (row->channels != 4 || row->bit_depth != 8) return;
    for (png_uint_32 i = 0; i < row->width; ++i, pixels += 4) {
        uint32_t rgba = 0;
        std::memcpy(&rgba, pixels, 4);
        const uint32_t alphaPlusOne = (rgba >> 24) + 1;
        const uint32_t redBlue = ((rgba & 0x00FF00FF) * alphaPlusOne >> 8) & 0x00FF00FF;
        const uint32_t green = ((rgba & 0x0000FF00) * alphaPlusOne >> 8) & 0x0000FF00;
        rgba = redBlue | green | (rgba & 0xFF000000);
        std::memcpy(pixels, &rgba, 4);
    }
}

// Expands palettes, low bit depths and transparency chunks so that every picture comes out as
// 8-bit grey, grey with alpha, RGB or RGBA.
void requestEightBitChannels(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
        bitDepth = 8;
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) {
        png_set_strip_16(png);
    } else if (bitDepth < 8) {
        png_set_packing(png);
    }
    png_set_interlace_handling(png);
    // Only RGBA rows are premultiplied; every other kind passes through untouched.
    png_set_read_user_transform_fn(png, premultiplyRow);
    png_read_update_info(png, info);
}

bool renderFormatOf(int colorType, PixelFormat* format) {
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY: *format = PixelFormat::I8; return true;
    case PNG_COLOR_TYPE_GRAY_ALPHA: *format = PixelFormat::AI88; return true;
    case PNG_COLOR_TYPE_RGB: *format = PixelFormat::RGB888; return true;
    case PNG_COLOR_TYPE_RGB_ALPHA: *format = PixelFormat::RGBA8888; return true;
    default: return false;
    }
}

} // namespace

bool Image::decodePng(const unsigned char* bytes, std::size_t length) {
    if (length < kPngSignatureLength || png_sig_cmp(bytes, 0, kPngSignatureLength) != 0) {
        logError("Image: %zu bytes are not a PNG", length);
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(png != nullptr ? &png : nullptr, nullptr, nullptr);
        logError("Image: libpng could not start");
        return false;
    }
    MemorySource source{bytes, length, 0};
    // Read after a jump back from libpng, so kept in memory rather than in a register.
    png_bytep* volatile rows = nullptr;
    bool decoded = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, readFromMemory);
        png_read_info(png, info);
        requestEightBitChannels(png, info);

        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        const int colorType = png_get_color_type(png, info);
        const std::size_t rowBytes = png_get_rowbytes(png, info);
        std::size_t size = 0;
        PixelFormat format = PixelFormat::NONE;
        if (!renderFormatOf(colorType, &format) || !image_bytes::checkedImageBytes(rowBytes, height, 1, &size)) {
            logError("Image: PNG of %u x %u (colour type %d) is not supported", width, height, colorType);
        } else if (allocateData(size) && (rows = static_cast<png_bytep*>(std::malloc(height * sizeof(png_bytep))))) {
            for (png_uint_32 row = 0; row < height; ++row) rows[row] = data_ + row * rowBytes;
            png_read_image(png, rows);
            png_read_end(png, nullptr);
            width_ = static_cast<int>(width);
            height_ = static_cast<int>(height);
            renderFormat_ = format;
            decoded = true;
        }
    } else {
        logError("Image: PNG data is corrupt (%zu bytes)", length);
    }
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) return false;

    hasPremultipliedAlpha_ = renderFormat_ == PixelFormat::RGBA8888;
    return true;
}

} // namespace engine
