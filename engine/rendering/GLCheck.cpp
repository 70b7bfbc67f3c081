#include "engine/rendering/GLCheck.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/GLCalls.h"

#include <GLES2/gl2.h>

namespace engine {

void logGLErrors(const char* statement, const char* file, int line) {
    // Without a context there is no GL to ask. GL keeps at most one flag per kind of error, so
    // draining them ends.
    if (!gl::hasContext()) {
        return;
    }
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        logError("OpenGL error 0x%04X in %s %d\n%s", error, file, line, statement);
    }
}

} // namespace engine
