/*
 * Captures the current GL framebuffer as RGBA pixels, encodes them as PNG with libpng's simplified
 * API and writes the file atomically. readFramePixels flips GL's bottom-up rows so that the first
 * row is the top one, encodeFramePNG writes them in that top-first order, and writeFramePNG chains
 * the two, with each failure logging one line.
 */
#include "host/gl/FrameCapture.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/GLCalls.h"
#include "host/files/AtomicFile.h"

#include <png.h>

#include <algorithm>

namespace host {

FramePixels readFramePixels(int widthPixels, int heightPixels) {
    FramePixels frame;
    // A non-positive size yields an empty frame whose width and height stay zero.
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
        engine::logError("FrameCapture: reading %dx%d pixels failed (GL error 0x%04X)", widthPixels, heightPixels,
                         error);
        return frame;
    }
    frame.width = widthPixels;
    frame.height = heightPixels;
    frame.rgba.resize(bottomFirst.size());
    // Output row r takes GL row height-1-r: with a height of 3, rows 0, 1, 2 come from rows 2, 1,
    // 0.
    for (int row = 0; row < heightPixels; ++row) {
        const auto source = bottomFirst.begin() + std::ptrdiff_t(rowBytes) * (heightPixels - 1 - row);
        std::copy(source, source + std::ptrdiff_t(rowBytes), frame.rgba.begin() + std::ptrdiff_t(rowBytes) * row);
    }
    return frame;
}

bool encodeFramePNG(const FramePixels& frame, std::vector<std::uint8_t>& encoded) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGBA;
    // The first call measures, the second encodes.
    png_alloc_size_t size = 0;
    // An empty frame fails before libpng is called, so the log says no pixels rather than
    // image.message; a row stride of 0 tells libpng the rows lie packed, width times four bytes
    // apart.
    bool ok = !frame.rgba.empty() &&
              png_image_write_to_memory(&image, nullptr, &size, 0, frame.rgba.data(), 0, nullptr) != 0;
    if (ok) {
        encoded.resize(size);
        ok = png_image_write_to_memory(&image, encoded.data(), &size, 0, frame.rgba.data(), 0, nullptr) != 0;
    }
    if (!ok) {
        engine::logError("FrameCapture: cannot encode the %dx%d frame as PNG (%s)", frame.width, frame.height,
                         frame.rgba.empty() ? "no pixels" : image.message);
        encoded.clear();
        return false;
    }
    // The buffer is cut to the size the encoding call reported back.
    encoded.resize(size);
    return true;
}

bool writeFramePNG(const FramePixels& frame, const std::string& path) {
    std::vector<std::uint8_t> encoded;
    // The write logs its own failure.
    return encodeFramePNG(frame, encoded) && host::writeFileAtomically(path, encoded.data(), encoded.size());
}

} // namespace host
