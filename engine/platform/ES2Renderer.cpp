/*
 * Builds the drawable of one view. create turns the pixel and depth formats into buffer bit counts
 * with bufferBitsFor, opens the host context with them and records the formats. resizeFromLayer
 * later copies the context's pixel size into the backing fields that backingSize and description
 * report; those fields stay 0 until it runs.
 */
#include "engine/platform/ES2Renderer.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/GLCheck.h"
#include "host/gl/GLContext.h"

#include <cstdint>
#include <cstdio>

namespace engine {

host::GLBufferBits ES2Renderer::bufferBitsFor(GLenum pixelFormat, GLenum depthFormat) {
    host::GLBufferBits bits;
    // Only GL_RGB565 sets colour bits here; any other pixel format keeps the defaults of
    // host::GLBufferBits.
    if (pixelFormat == GL_RGB565) {
        bits.red = 5;
        bits.green = 6;
        bits.blue = 5;
        bits.alpha = 0;
    }
    switch (depthFormat) {
    case 0:
        bits.depth = 0;
        bits.stencil = 0;
        break;
    case GL_DEPTH_COMPONENT16:
        bits.depth = 16;
        bits.stencil = 0;
        break;
    case GL_DEPTH24_STENCIL8_OES:
        bits.depth = 24;
        bits.stencil = 8;
        break;
    // Every depth format not matched above, not only GL_DEPTH_COMPONENT24_OES, asks for 24 depth
    // bits and no stencil.
    default:  // GL_DEPTH_COMPONENT24_OES
        bits.depth = 24;
        bits.stencil = 0;
        break;
    }
    return bits;
}

std::unique_ptr<ES2Renderer> ES2Renderer::create(GLenum depthFormat, GLenum pixelFormat, bool multiSampling,
                                                 unsigned requestedSamples, int widthPixels, int heightPixels) {
    std::unique_ptr<ES2Renderer> renderer(new ES2Renderer());
    renderer->context_ = host::GLContext::create(widthPixels, heightPixels, bufferBitsFor(pixelFormat, depthFormat));
    // The half-built renderer is freed on return, so a renderer without a context never reaches
    // the caller.
    if (renderer->context_ == nullptr) {
        return nullptr;
    }
    renderer->depthFormat_ = depthFormat;
    renderer->pixelFormat_ = pixelFormat;
    if (multiSampling) {
        logError("ES2Renderer: %u samples asked for; this host draws without multisampling", requestedSamples);
    }
    logGLErrors("ES2Renderer::create", __FILE__, __LINE__);
    return renderer;
}

ES2Renderer::~ES2Renderer() = default;

bool ES2Renderer::resizeFromLayer() {
    backingWidth_ = context_->getWidthPixels();
    backingHeight_ = context_->getHeightPixels();
    logGLErrors("ES2Renderer::resizeFromLayer", __FILE__, __LINE__);
    // A zero width or height from the window counts as an incomplete surface.
    return backingWidth_ > 0 && backingHeight_ > 0;
}

Size ES2Renderer::backingSize() const {
    return Size(static_cast<float>(backingWidth_), static_cast<float>(backingHeight_));
}

std::string ES2Renderer::description() const {
    char text[96];
    std::snprintf(text, sizeof(text), "<ES2Renderer = %08X | size = %ix%i>",
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this)), backingWidth_, backingHeight_);
    return text;
}

} // namespace engine
