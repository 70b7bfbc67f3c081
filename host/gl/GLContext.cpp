#include "host/gl/GLContext.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/GLExtensions.h"
#include "host/gl/GLDriverPin.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace host {

namespace {
// The version this engine's shaders and calls are written for.
constexpr int kGLESMajorVersion = 2;
constexpr int kGLESMinorVersion = 0;
constexpr const char* kWindowTitle = "Turnkick";
// How GL_VERSION begins on any OpenGL ES context.
constexpr const char* kGLESVersionPrefix = "OpenGL ES ";
// SDL's video drivers that draw into memory, with no display behind the window.
constexpr const char* kDisplaylessDrivers[] = {"offscreen", "dummy"};

void requestAttributes(const GLBufferBits& bits) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGLESMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGLESMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool driverHasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    for (const char* displayless : kDisplaylessDrivers) {
        if (std::strcmp(driver, displayless) == 0) {
            return false;
        }
    }
    return true;
}

int attribute(SDL_GLattr name) {
    int value = 0;
    SDL_GL_GetAttribute(name, &value);
    return value;
}
} // namespace

std::unique_ptr<GLContext> GLContext::create(int widthPixels, int heightPixels, const GLBufferBits& bits) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::logError("GLContext: no video driver (%s)", SDL_GetError());
        return nullptr;
    }
    // From here the destructor undoes whatever was made, including the video subsystem.
    std::unique_ptr<GLContext> context(new GLContext());
    requestAttributes(bits);
    context->window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        widthPixels, heightPixels, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (context->window_ == nullptr) {
        engine::logError("GLContext: no %dx%d window (%s)", widthPixels, heightPixels, SDL_GetError());
        return nullptr;
    }
    context->context_ = SDL_GL_CreateContext(context->window_);
    // Loaded by the window and the context; it stays, made or not.
    pinLoadedGLDriver();
    if (context->context_ == nullptr) {
        engine::logError("GLContext: no OpenGL ES %d.%d context with RGBA %d%d%d%d, depth %d, stencil %d (%s)",
                         kGLESMajorVersion, kGLESMinorVersion, bits.red, bits.green, bits.blue, bits.alpha,
                         bits.depth, bits.stencil, SDL_GetError());
        return nullptr;
    }
    engine::gl::attachContext();
    const char* version = reinterpret_cast<const char*>(engine::gl::glGetString(GL_VERSION));
    if (version == nullptr || std::strncmp(version, kGLESVersionPrefix, std::strlen(kGLESVersionPrefix)) != 0) {
        engine::logError("GLContext: the context is not OpenGL ES (version %s)", version != nullptr ? version : "none");
        return nullptr;
    }

    context->hasDisplay_ = driverHasDisplay();
    SDL_GL_GetDrawableSize(context->window_, &context->widthPixels_, &context->heightPixels_);
    context->bufferBits_ = {attribute(SDL_GL_RED_SIZE),   attribute(SDL_GL_GREEN_SIZE),
                            attribute(SDL_GL_BLUE_SIZE),  attribute(SDL_GL_ALPHA_SIZE),
                            attribute(SDL_GL_DEPTH_SIZE), attribute(SDL_GL_STENCIL_SIZE)};
    // A missing entry point is logged by the loader and leaves the VAO capability off.
    engine::loadGLExtensions(&SDL_GL_GetProcAddress);
    return context;
}

GLContext::~GLContext() {
    if (context_ != nullptr) {
        // Whatever is released from here on frees only its memory: no GL call without a context.
        engine::gl::detachContext();
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GLContext::makeCurrent() {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        engine::logError("GLContext: cannot make the context current (%s)", SDL_GetError());
        return false;
    }
    return true;
}

void GLContext::swapBuffers() {
    if (presentHook_) {
        presentHook_();
    }
    SDL_GL_SwapWindow(window_);
    if (!hasDisplay_) {
        // The swap of a surface with no display behind it is no present at all: nothing hands
        // the frame's commands to the driver, and Mesa's software renderer keeps queueing them,
        // frame after frame, without bound.
        engine::gl::glFlush();
    }
}

void GLContext::setVisible(bool visible) {
    if (visible) {
        SDL_ShowWindow(window_);
    } else {
        SDL_HideWindow(window_);
    }
}

} // namespace host
