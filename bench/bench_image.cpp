// Decoding a 1024 x 1024 RGBA PNG and a 1024 x 1024 JPEG through Image, side by side with a
// direct libpng / libjpeg decode of the same bytes. Image should stay within 1.1x of the raw
// decoder; its PNG path also premultiplies the alpha, which the raw decode does not.

#include "engine/rendering/Image.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Every picture is square with this side, so each decode below yields 1024 × 1024 = 1,048,576
// pixels.
constexpr int kSide = 1024;
constexpr int kRepetitions = 9;

// Smooth gradients with a little noise, roughly how the game's pictures compress.
Bytes makePicture(int channels) {
    // Pixels are packed row after row with no padding, so pixel (x, y) starts at byte (y × kSide +
    // x) × channels.
    Bytes pixels(static_cast<std::size_t>(kSide) * kSide * channels);
    // The noise comes from a fixed seed, so every run encodes the same picture and decoders see
    // identical bytes from run to run.
    uint32_t noise = 12345;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The multiply-add wraps within 32 bits. Only the top three bits are used below,
            // adding 0 to 7 to red.
            noise = noise * 1103515245 + 12345;
            unsigned char* pixel = &pixels[(static_cast<std::size_t>(y) * kSide + x) * channels];
            // The cast keeps the low 8 bits, so red ramps 0..255 across the width plus the noise.
            // Near the right edge, 255 + 5 comes out as 4.
            pixel[0] = static_cast<unsigned char>(x / 4 + (noise >> 29));
            pixel[1] = static_cast<unsigned char>(y / 4);
            pixel[2] = static_cast<unsigned char>((x + y) / 8);
            // Alpha spans 128..255 and is never zero, so Image's premultiply changes the colour of
            // most pixels rather than skipping them.
            if (channels == 4) pixel[3] = static_cast<unsigned char>(128 + ((x ^ y) & 127));
        }
    }
    return pixels;
}

// Each call appends libpng's output chunk to the vector passed to png_set_write_fn, so the whole
// file builds up in memory.
void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

Bytes encodePng() {
    const Bytes pixels = makePicture(4);
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error. The input is generated, so an error ends the run rather
    // than being handled. This must follow the create calls and precede any call that can fail.
    if (setjmp(png_jmpbuf(png)) != 0) std::abort();
    png_set_write_fn(png, &out, appendToBytes, nullptr);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows go out one at a time, each kSide × 4 = 4096 bytes into the packed buffer.
    for (int y = 0; y < kSide; ++y) png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * kSide * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes encodeJpeg() {
    const Bytes pixels = makePicture(3);
    jpeg_compress_struct compressor;
    jpeg_error_mgr errors;
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the buffer itself, and sets size when compression finishes. The
    // caller frees it afterwards with free.
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = kSide;
    compressor.image_height = kSide;
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, 90, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        // JSAMPROW is not const; libjpeg only reads input rows, so casting away const does not
        // change the pixels.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + static_cast<std::size_t>(compressor.next_scanline) * kSide * 3);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    // The bytes are copied out before the compressor is destroyed and the buffer freed.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&compressor);
    std::free(buffer);
    return out;
}

const Bytes& pngFile() {
    // The file is encoded once on first use, before any timed loop, and shared by both decoders of
    // its format.
    static const Bytes file = encodePng();
    return file;
}

const Bytes& jpegFile() {
    static const Bytes file = encodeJpeg();
    return file;
}

void decodeThroughImage(benchmark::State& state, const Bytes& file) {
    for (auto _ : state) {
        auto* image = new engine::Image();
        if (!image->initWithImageData(file.data(), static_cast<ssize_t>(file.size()))) state.SkipWithError("refused");
        benchmark::DoNotOptimize(image->getData());
        image->release();
    }
    // Items are pixels, so the report gives pixels per second.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// A read cursor over the encoded bytes; offset counts bytes already handed to libpng.
struct MemoryReader {
    const Bytes* file;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // The test uses subtraction, since offset never exceeds the size, so a large count cannot
    // overflow. png_error jumps back to the setjmp, which aborts.
    if (count > reader->file->size() - reader->offset) png_error(png, "read past the end");
    std::memcpy(out, reader->file->data() + reader->offset, count);
    reader->offset += count;
}

void BM_PngThroughImage(benchmark::State& state) {
    decodeThroughImage(state, pngFile());
}

void BM_PngThroughLibpng(benchmark::State& state) {
    const Bytes& file = pngFile();
    for (auto _ : state) {
        // The cursor is rebuilt each iteration so every decode starts at byte 0.
        MemoryReader reader{&file, 0};
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png)) != 0) std::abort();
        png_set_read_fn(png, &reader, readFromMemory);
        png_read_info(png, info);
        // No transforms are requested, so rows stay 8-bit RGBA: 1024 × 4 = 4096 bytes, and no
        // alpha is premultiplied.
        const std::size_t rowBytes = png_get_rowbytes(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        auto* pixels = static_cast<unsigned char*>(std::malloc(rowBytes * height));
        std::vector<png_bytep> rows(height);
        // All row pointers point into one contiguous buffer, matching the layout Image produces.
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + y * rowBytes;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_JpegThroughImage(benchmark::State& state) {
    decodeThroughImage(state, jpegFile());
}

void BM_JpegThroughLibjpeg(benchmark::State& state) {
    const Bytes& file = jpegFile();
    for (auto _ : state) {
        jpeg_decompress_struct decompressor;
        jpeg_error_mgr errors;
        decompressor.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&decompressor);
        jpeg_mem_src(&decompressor, file.data(), static_cast<unsigned long>(file.size()));
        jpeg_read_header(&decompressor, TRUE);
        // Output parameters must be set after the header is read and before start_decompress fixes
        // them.
        decompressor.out_color_space = JCS_RGB;
        jpeg_start_decompress(&decompressor);
        // The width is widened to size_t before multiplying, giving 3072 bytes per RGB row.
        const std::size_t rowBytes = std::size_t{decompressor.output_width} * decompressor.output_components;
        auto* pixels = static_cast<unsigned char*>(std::malloc(rowBytes * decompressor.output_height));
        while (decompressor.output_scanline < decompressor.output_height) {
            // jpeg_read_scanlines advances output_scanline, which both ends the loop and picks the
            // next row.
            JSAMPROW row = pixels + decompressor.output_scanline * rowBytes;
            jpeg_read_scanlines(&decompressor, &row, 1);
        }
        jpeg_destroy_decompress(&decompressor);
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// Each variant repeats nine times and reports only the aggregates, so Image and the raw decoders
// can be compared on medians.
BENCHMARK(BM_PngThroughImage)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_PngThroughLibpng)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_JpegThroughImage)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_JpegThroughLibjpeg)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

} // namespace
