#include "tests/support/GLTest.h"

#include "engine/rendering/GLExtensions.h"

#include <SDL2/SDL.h>

namespace testsupport {

namespace {

namespace gl = engine::gl;

// Puts back what a new OpenGL ES 2.0 context on the context's frame starts with.
void resetToNewContextState(const host::GLContext& context) {
    // Vertex arrays are the bound vertex array object's state: the default object's are reset.
    if (gl::glBindVertexArrayOES != nullptr) gl::glBindVertexArrayOES(0);
    GLint attributes = 0;
    gl::glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLint attribute = 0; attribute < attributes; ++attribute) {
        gl::glDisableVertexAttribArray(static_cast<GLuint>(attribute));
    }
    gl::glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::glBindRenderbuffer(GL_RENDERBUFFER, 0);
    gl::glUseProgram(0);
    GLint units = 0;
    gl::glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    for (GLint unit = units - 1; unit >= 0; --unit) {
        gl::glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        gl::glBindTexture(GL_TEXTURE_2D, 0);
        gl::glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }

    for (GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_POLYGON_OFFSET_FILL,
                              GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_COVERAGE, GL_SCISSOR_TEST, GL_STENCIL_TEST}) {
        gl::glDisable(capability);
    }
    gl::glEnable(GL_DITHER);
    gl::glBlendColor(0, 0, 0, 0);
    gl::glBlendEquation(GL_FUNC_ADD);
    gl::glBlendFunc(GL_ONE, GL_ZERO);
    gl::glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::glDepthMask(GL_TRUE);
    gl::glDepthFunc(GL_LESS);
    gl::glDepthRangef(0, 1);
    // A new context's stencil masks are every bit the buffer has (as read back, too).
    const GLuint stencilBits = (1u << context.getBufferBits().stencil) - 1;
    gl::glStencilMask(stencilBits);
    gl::glStencilFunc(GL_ALWAYS, 0, stencilBits);
    gl::glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl::glClearColor(0, 0, 0, 0);
    gl::glClearDepthf(1);
    gl::glClearStencil(0);
    gl::glCullFace(GL_BACK);
    gl::glFrontFace(GL_CCW);
    gl::glLineWidth(1);
    gl::glPolygonOffset(0, 0);
    gl::glSampleCoverage(1, GL_FALSE);
    gl::glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl::glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::glViewport(0, 0, context.getWidthPixels(), context.getHeightPixels());
    gl::glScissor(0, 0, context.getWidthPixels(), context.getHeightPixels());
    // An error an earlier test left pending would be blamed on the next call that checks.
    while (gl::glGetError() != GL_NO_ERROR) {
    }
}

} // namespace

host::GLContext* readySharedGLContext() {
    host::GLContext* context = sharedGLContext();
    if (context == nullptr || !context->makeCurrent()) return nullptr;
    if (!gl::hasContext()) {
        gl::attachContext();
        engine::loadGLExtensions(&SDL_GL_GetProcAddress);
    }
    resetToNewContextState(*context);
    engine::GL::invalidateStateCache();
    return context;
}

} // namespace testsupport
