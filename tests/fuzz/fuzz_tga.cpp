// Feeds arbitrary bytes to the TGA loader: nothing may crash or read out of bounds, a loaded
// picture must own a pixel buffer of the size its header states, and two flips restore it.

#include "engine/rendering/TGA.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Run-length pictures are allocated whole whatever the data holds, so a 20-byte input can
// claim hundreds of megabytes; past this size the search would crawl. Unit tests cover the cap.
constexpr size_t kMaxPictureBytes = size_t{1} << 16;
constexpr uint8_t kRunLengthType = 10;

size_t declaredBytes(const uint8_t* header) {
    return size_t{uint16_t(header[12] | header[13] << 8)} * uint16_t(header[14] | header[15] << 8) * header[16] / 8;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= engine::kTgaHeaderLength && data[2] == kRunLengthType && declaredBytes(data) > kMaxPictureBytes) {
        return 0;
    }
    const auto image = engine::tgaLoadBuffer(data, size);
    if (!image) std::abort();
    if (image->status != engine::kTgaOk) return 0;
    if (!image->pixels || image->flipped || image->width <= 0 || image->height <= 0) std::abort();

    const size_t bytes = static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * image->pixelDepth / 8;
    if (bytes > kMaxPictureBytes) return 0;
    const std::vector<unsigned char> loaded(image->pixels, image->pixels + bytes);
    image->flipped = 1;
    engine::tgaFlipImage(image.get());
    image->flipped = 1;
    engine::tgaFlipImage(image.get());
    if (image->flipped || std::memcmp(loaded.data(), image->pixels, bytes) != 0) std::abort();
    return 0;
}
