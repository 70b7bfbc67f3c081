/*
 * Resolves each GL extension entry point by name through the host's loader and keeps one flag,
 * shared by both functions, that turns false if any lookup came back null.
 */
#include "engine/rendering/GLExtensions.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/GLCalls.h"

namespace engine {

namespace {
bool allLoaded = false;
} // namespace

bool loadGLExtensions(GLProcLoader loader) {
    // Set before the lookups so that only this call's missing names decide the result, not an
    // earlier context's.
    allLoaded = true;
#define EN_GL_LOAD_EXTENSION(name, type)                                   \
    gl::name = reinterpret_cast<type>(loader(#name));                     \
    if (gl::name == nullptr) {                                             \
        logError("GLExtensions: the context has no entry point %s", #name);     \
        allLoaded = false;                                                 \
    }
    EN_GL_EXTENSION_FUNCTIONS(EN_GL_LOAD_EXTENSION)
#undef EN_GL_LOAD_EXTENSION
    return allLoaded;
}

bool glExtensionsLoaded() {
    return allLoaded && gl::hasContext();
}

} // namespace engine
