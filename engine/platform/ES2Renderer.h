#pragma once
// ES2Renderer: the OpenGL ES 2.0 context of one view and the drawable it presents, over the
// host's window and context.
//
// What it does not do on Linux: the window system owns the drawable's colour, depth and stencil
// buffers (frame buffer name 0), so no frame buffer or render buffer objects are made here; no
// multisampling (a request is logged and drawn without); no context shared with another view.

#include "engine/foundation/Geometry.h"
#include "engine/rendering/GLCalls.h"

#include <memory>
#include <string>

namespace host {
class GLContext;
struct GLBufferBits;
}

namespace engine {

class ES2Renderer {
public:
    /// Opens the host's window of the given size with an OpenGL ES 2.0 context whose buffers
    /// have at least the bits the formats name, and makes it current. `pixelFormat` is GL_RGB565
    /// or GL_RGBA8_OES; `depthFormat` 0 (none), GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT24_OES or
    /// GL_DEPTH24_STENCIL8_OES. Null when no such context can be had.
    static std::unique_ptr<ES2Renderer> create(GLenum depthFormat, GLenum pixelFormat, bool multiSampling,
                                               unsigned requestedSamples, int widthPixels, int heightPixels);
    ~ES2Renderer();
    ES2Renderer(const ES2Renderer&) = delete;
    ES2Renderer& operator=(const ES2Renderer&) = delete;

    /// Reads the drawable's size back from the window; whether the surface is complete.
    bool resizeFromLayer();
    /// The drawable's size in pixels after the last resize.
    Size backingSize() const;

    host::GLContext* context() const { return context_.get(); }
    GLenum pixelFormat() const { return pixelFormat_; }
    GLenum depthFormat() const { return depthFormat_; }

    /// "<ES2Renderer = %08X | size = %ix%i>" with this object's address and the backing size.
    std::string description() const;

    /// The buffer bits a surface of these formats asks for.
    static host::GLBufferBits bufferBitsFor(GLenum pixelFormat, GLenum depthFormat);

private:
    ES2Renderer() = default;

    std::unique_ptr<host::GLContext> context_;
    int backingWidth_ = 0;
    int backingHeight_ = 0;
    GLenum depthFormat_ = 0;
    GLenum pixelFormat_ = 0;
};

} // namespace engine
