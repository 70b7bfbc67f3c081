// Feeds arbitrary bytes to the TGA loader: nothing may crash or read out of bounds, a loaded
// picture must own a pixel buffer of the size its header states, and two flips restore it.

#include "engine/rendering/TGA.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto image = engine::tgaLoadBuffer(data, size);
    if (!image) std::abort();
    if (image->status != engine::kTgaOk) return 0;
    if (!image->pixels || image->flipped || image->width <= 0 || image->height <= 0) std::abort();

    const size_t bytes = static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * image->pixelDepth / 8;
    const std::vector<unsigned char> loaded(image->pixels, image->pixels + bytes);
    image->flipped = 1;
    engine::tgaFlipImage(image.get());
    image->flipped = 1;
    engine::tgaFlipImage(image.get());
    if (image->flipped || std::memcmp(loaded.data(), image->pixels, bytes) != 0) std::abort();
    return 0;
}
