#pragma once
// GLExtensions: fills the GL call layer's extension entry points (vertex array objects, buffer
// mapping) from the context the host created, and remembers whether all of them were found.

namespace engine {

/// How the host looks an entry point up by name in its current context (on Linux,
/// SDL_GL_GetProcAddress); null for a name it does not know.
using GLProcLoader = void* (*)(const char* name);

/// Looks up every extension entry point of engine/rendering/GLCalls.h with the loader, the
/// context being current. A name the loader does not know leaves its pointer null. Returns
/// true only when every one was found; the host calls it once per context it creates, after
/// `gl::attachContext`. The context's end (`gl::detachContext`) turns them into stubs again.
bool loadGLExtensions(GLProcLoader loader);

/// Whether a context is attached and the last `loadGLExtensions` found every entry point. The
/// GPU probe reports no shareable vertex array objects without them, whatever the extension
/// string says.
bool glExtensionsLoaded();

} // namespace engine
