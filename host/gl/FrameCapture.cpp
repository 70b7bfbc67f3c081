#include "host/gl/FrameCapture.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/GLCalls.h"

#include <png.h>

#include <algorithm>

namespace host {

FramePixels readFramePixels(int widthPixels, int heightPixels) {
    FramePixels frame;
    if (widthPixels <= 0 || heightPixels <= 0) {
        return frame;
    }
    const std::size_t rowBytes = std::size_t(widthPixels) * 4;
    std::vector<std::uint8_t> bottomFirst(rowBytes * heightPixels);
    // Stale errors belong to earlier calls, not to this read. RGBA rows need no pack alignment.
    while (engine::gl::glGetError() != GL_NO_ERROR) {
    }
    engine::gl::glReadPixels(0, 0, widthPixels, heightPixels, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    const GLenum error = engine::gl::glGetError();
    if (error != GL_NO_ERROR) {
        engine::log("FrameCapture: reading %dx%d pixels failed (GL error 0x%04X)", widthPixels, heightPixels,
                    error);
        return frame;
    }
    frame.width = widthPixels;
    frame.height = heightPixels;
    frame.rgba.resize(bottomFirst.size());
    for (int row = 0; row < heightPixels; ++row) {
        const auto source = bottomFirst.begin() + std::ptrdiff_t(rowBytes) * (heightPixels - 1 - row);
        std::copy(source, source + std::ptrdiff_t(rowBytes), frame.rgba.begin() + std::ptrdiff_t(rowBytes) * row);
    }
    return frame;
}

bool writeFramePNG(const FramePixels& frame, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGBA;
    if (frame.rgba.empty() ||
        png_image_write_to_file(&image, path.c_str(), 0, frame.rgba.data(), 0, nullptr) == 0) {
        engine::log("FrameCapture: cannot write the %dx%d frame to %s (%s)", frame.width, frame.height,
                    path.c_str(), frame.rgba.empty() ? "no pixels" : image.message);
        return false;
    }
    return true;
}

} // namespace host
