#include "engine/rendering/Renderer.h"

#include <GLES2/gl2.h>

namespace engine {

void Renderer::initGLView() {
    glViewAssigned_ = true;
}

void Renderer::clear() {
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
}

// No command can be queued yet, so there is nothing to draw or empty.
void Renderer::render() {}

void Renderer::setDepthTest(bool enabled) {
    if (enabled) {
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    depthTestFor2D_ = enabled;
}

} // namespace engine
