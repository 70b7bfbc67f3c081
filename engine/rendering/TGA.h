#pragma once
// Loader for Truevision TGA files: uncompressed and run-length true colour, uncompressed grey.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

/// Outcome of loading a TGA file, kept in `TgaImage::status`.
enum TgaStatus : int {
    kTgaOk = 0,
    kTgaReadError = 2,        // the pixel data ends before the last pixel
    kTgaColorMapped = 3,      // colour-mapped images are not loaded
    kTgaHeaderError = 4,      // header too short, a size of 0 or less, too big, or out of memory
    kTgaUnsupportedType = 5,  // an image type or pixel depth this loader does not read
};

/// A loaded (or refused) TGA file. Owns `pixels` (malloc'd, freed by the destructor); a caller
/// taking the buffer over sets `pixels` to null.
struct TgaImage {
    TgaImage() = default;
    TgaImage(const TgaImage&) = delete;
    TgaImage& operator=(const TgaImage&) = delete;
    ~TgaImage();

    int status = kTgaOk;
    uint8_t type = 0;            // the file's image type: 2 true colour, 3 grey, 10 run-length
    uint8_t pixelDepth = 0;      // bits per pixel
    uint8_t imageIdLength = 0;   // bytes of image ID between the header and the pixel data
    int16_t width = 0;
    int16_t height = 0;
    unsigned char* pixels = nullptr;  // width x height x pixelDepth / 8 bytes, R before B
    int flipped = 0;             // 1 while the rows still have to be reversed
};

/// Length of the fixed TGA header.
constexpr size_t kTgaHeaderLength = 18;

/// Loads a whole TGA file. Null for null bytes; otherwise a record whose status says whether
/// it loaded. A file that stores its top row first has its rows reversed (so `flipped` is 0
/// once loaded). Pixel data that ends before the last pixel, uncompressed or run-length, is
/// refused with kTgaReadError and leaves no pixel buffer.
std::unique_ptr<TgaImage> tgaLoadBuffer(const unsigned char* bytes, size_t length);

/// Reads the header fields into `record`; false when there are fewer than 18 bytes.
bool tgaLoadHeader(const unsigned char* bytes, size_t length, TgaImage* record);

/// Copies uncompressed pixels, which follow the header and `imageIdLength` bytes of image ID,
/// into `record->pixels` (it must hold width x height x pixelDepth / 8 bytes), swapping blue and
/// red for depths of 24 and more. False when the file is shorter than that.
bool tgaLoadImageData(const unsigned char* bytes, size_t length, TgaImage* record);

/// Reverses the row order in place and clears `flipped`; leaves `flipped` set when no row
/// buffer could be had.
void tgaFlipImage(TgaImage* record);

} // namespace engine
