// WebP decoding through libwebp, from memory.

#include "engine/foundation/Log.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/ImageBytes.h"

#include <webp/decode.h>

namespace engine {

// Asks libwebp for the size first, allocates data_ for tightly packed RGBA rows, then decodes
// straight into it. width_, height_ and the format are set only after a successful decode.
bool Image::decodeWebp(const unsigned char* bytes, std::size_t length) {
    WebPDecoderConfig config;
    if (WebPInitDecoderConfig(&config) == 0 || WebPGetFeatures(bytes, length, &config.input) != VP8_STATUS_OK ||
        config.input.width <= 0 || config.input.height <= 0) {
        logError("Image: %zu bytes are not a readable WebP", length);
        return false;
    }
    const int width = config.input.width;
    const int height = config.input.height;
    std::size_t size = 0;
    // Rejects sizes where width * height * 4 would overflow.
    if (!image_bytes::checkedImageBytes(width, height, 4, &size)) {
        logError("Image: WebP of %d x %d is too large", width, height);
        return false;
    }
    if (!allocateData(size)) return false;

    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = data_;
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = size;
    const VP8StatusCode status = WebPDecode(bytes, length, &config);
    // With external memory, this call leaves data_ to the image instead of freeing it.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        logError("Image: WebP data of %d x %d is corrupt (status %d)", width, height, static_cast<int>(status));
        return false;
    }
    width_ = width;
    height_ = height;
    renderFormat_ = PixelFormat::RGBA8888;
    // MODE_RGBA gives straight, non-premultiplied alpha.
    hasPremultipliedAlpha_ = false;
    return true;
}

} // namespace engine
