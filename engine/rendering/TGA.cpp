#include "engine/rendering/TGA.h"

#include "engine/rendering/ImageBytes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

namespace {

constexpr uint8_t kTypeColorMapped = 1;
constexpr uint8_t kTypeTrueColor = 2;
constexpr uint8_t kTypeGrey = 3;
constexpr uint8_t kTypeRunLengthTrueColor = 10;
constexpr uint8_t kMaxPixelDepth = 32;
// Descriptor bit set when the file stores its top row first.
constexpr uint8_t kTopRowFirstBit = 0x20;
// Pixels of 24 bits and more are stored blue first.
constexpr int kSwappedDepth = 24;

size_t pixelBytes(const TgaImage& record) {
    return static_cast<size_t>(record.pixelDepth / 8);
}

// Zero for a side of 0 or less. Sides of 16 bits and a depth of 8 cannot overflow 64 bits.
uint64_t bufferBytes(const TgaImage& record) {
    if (record.width <= 0 || record.height <= 0) return 0;
    return uint64_t{static_cast<uint16_t>(record.width)} * static_cast<uint16_t>(record.height) * record.pixelDepth / 8;
}

size_t dataOffset(const TgaImage& record) {
    return kTgaHeaderLength + record.imageIdLength;
}

void swapRedAndBlue(const TgaImage& record, unsigned char* pixel) {
    if (record.pixelDepth >= kSwappedDepth) std::swap(pixel[0], pixel[2]);
}

// Pixels one packet covers at most: its header counts 1 to 128.
constexpr uint64_t kMaxPixelsPerPacket = 128;

// The fewest bytes of packets that can fill the picture: every packet as long as it can be, each
// a header and one repeated pixel. Lets a file far too short be refused before the allocation.
uint64_t leastRunLengthBytes(const TgaImage& record) {
    const uint64_t total = uint64_t{static_cast<uint16_t>(record.width)} * static_cast<uint16_t>(record.height);
    return (total + kMaxPixelsPerPacket - 1) / kMaxPixelsPerPacket * (1 + pixelBytes(record));
}

// Unpacks run-length packets until every pixel is filled; false when the data ends first. A
// packet never runs past the last pixel.
bool loadRunLengthData(const unsigned char* bytes, size_t length, TgaImage* record) {
    const size_t bytesPerPixel = pixelBytes(*record);
    const size_t total = static_cast<size_t>(record->width) * static_cast<size_t>(record->height);
    size_t offset = dataOffset(*record);
    size_t done = 0;
    while (done < total) {
        if (offset >= length) return false;
        const uint8_t header = bytes[offset++];
        const size_t count = std::min<size_t>((header & 0x7F) + 1, total - done);
        const bool repeated = (header & 0x80) != 0;
        for (size_t i = 0; i < count; ++i) {
            if (i == 0 || !repeated) {
                if (!image_bytes::fitsIn(offset, bytesPerPixel, length)) return false;
                offset += bytesPerPixel;
            }
            unsigned char* pixel = record->pixels + (done + i) * bytesPerPixel;
            std::memcpy(pixel, bytes + offset - bytesPerPixel, bytesPerPixel);
            swapRedAndBlue(*record, pixel);
        }
        done += count;
    }
    return true;
}

} // namespace

TgaImage::~TgaImage() {
    std::free(pixels);
}

bool tgaLoadHeader(const unsigned char* bytes, size_t length, TgaImage* record) {
    if (!bytes || !record || length < kTgaHeaderLength) return false;
    record->imageIdLength = bytes[0];
    record->type = bytes[2];
    record->width = static_cast<int16_t>(image_bytes::readLE16(bytes + 12));
    record->height = static_cast<int16_t>(image_bytes::readLE16(bytes + 14));
    record->pixelDepth = bytes[16];
    record->flipped = (bytes[17] & kTopRowFirstBit) ? 1 : 0;
    return true;
}

bool tgaLoadImageData(const unsigned char* bytes, size_t length, TgaImage* record) {
    if (!bytes || !record || !record->pixels) return false;
    const uint64_t size = bufferBytes(*record);
    if (size == 0 || !image_bytes::fitsIn(dataOffset(*record), size, length)) return false;
    std::memcpy(record->pixels, bytes + dataOffset(*record), size);
    const size_t bytesPerPixel = pixelBytes(*record);
    if (record->pixelDepth >= kSwappedDepth) {
        for (uint64_t i = 0; i + bytesPerPixel <= size; i += bytesPerPixel) swapRedAndBlue(*record, record->pixels + i);
    }
    return true;
}

void tgaFlipImage(TgaImage* record) {
    if (!record || !record->pixels || record->width <= 0 || record->height <= 0) return;
    const size_t rowBytes = static_cast<size_t>(record->width) * record->pixelDepth / 8;
    unsigned char* row = static_cast<unsigned char*>(std::malloc(std::max<size_t>(rowBytes, 1)));
    if (!row) return;
    for (int top = 0, bottom = record->height - 1; top < bottom; ++top, --bottom) {
        unsigned char* upper = record->pixels + static_cast<size_t>(top) * rowBytes;
        unsigned char* lower = record->pixels + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(row, upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row, rowBytes);
    }
    std::free(row);
    record->flipped = 0;
}

std::unique_ptr<TgaImage> tgaLoadBuffer(const unsigned char* bytes, size_t length) {
    if (!bytes) return nullptr;
    auto record = std::make_unique<TgaImage>();
    if (!tgaLoadHeader(bytes, length, record.get())) {
        record->status = kTgaHeaderError;
        return record;
    }
    if (record->type == kTypeColorMapped) {
        record->status = kTgaColorMapped;
        return record;
    }
    if ((record->type != kTypeTrueColor && record->type != kTypeGrey && record->type != kTypeRunLengthTrueColor) ||
        record->pixelDepth > kMaxPixelDepth) {
        record->status = kTgaUnsupportedType;
        return record;
    }
    // An empty or negative side, or a size past what any decoder allocates, is a broken header.
    const uint64_t size = bufferBytes(*record);
    if (size == 0 || size > image_bytes::kMaxImageBytes) {
        record->status = kTgaHeaderError;
        return record;
    }
    // The data is measured before the buffer is allocated (exactly when uncompressed, at its
    // least when run-length), so that a short file cannot make the loader claim memory for
    // nothing.
    const bool runLength = record->type == kTypeRunLengthTrueColor;
    if (!image_bytes::fitsIn(dataOffset(*record), runLength ? leastRunLengthBytes(*record) : size, length)) {
        record->status = kTgaReadError;
        return record;
    }
    record->pixels = static_cast<unsigned char*>(std::calloc(size, 1));
    if (!record->pixels) {
        record->status = kTgaHeaderError;
        return record;
    }
    // Packets that end before the last pixel are a cut file, refused as the uncompressed one is.
    if (runLength && !loadRunLengthData(bytes, length, record.get())) {
        std::free(record->pixels);
        record->pixels = nullptr;
        record->status = kTgaReadError;
        return record;
    }
    if (!runLength) {
        tgaLoadImageData(bytes, length, record.get());
    }

    record->status = kTgaOk;
    if (record->flipped) {
        tgaFlipImage(record.get());
        if (record->flipped) record->status = kTgaHeaderError;
    }
    return record;
}

} // namespace engine
