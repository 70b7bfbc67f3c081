#pragma once
// GLProgramStateCache: one program state per GL program, shared by the nodes that draw with it.

#include "engine/foundation/Map.h"

namespace engine {

class GLProgram;
class GLProgramState;

/// Singleton, created on first use and destroyed by the director's reset. The cache retains
/// every state it hands out; a node that keeps one retains it as well. Main thread only.
class GLProgramStateCache {
public:
    /// Null only when the cache cannot be allocated.
    static GLProgramStateCache* getInstance();
    /// Releases every cached state, deletes the cache and forgets it.
    static void destroyInstance();

    GLProgramStateCache(const GLProgramStateCache&) = delete;
    GLProgramStateCache& operator=(const GLProgramStateCache&) = delete;

    /// The program's shared state, made and cached on the first request; null when it cannot
    /// be allocated. The cache holds the only reference to a new state.
    GLProgramState* getGLProgramState(GLProgram* program);

private:
    GLProgramStateCache() = default;

    Map<GLProgram*, GLProgramState*> states_;
};

} // namespace engine
