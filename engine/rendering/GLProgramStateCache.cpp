/*
 * Keeps one lazily created, process-wide cache that maps each program to its shared state, and
 * builds and initialises a state on the first request for its program.
 */
#include "engine/rendering/GLProgramStateCache.h"

#include "engine/rendering/GLProgramState.h"

#include <new>

namespace engine {

namespace {
GLProgramStateCache* sharedCache = nullptr;
} // namespace

GLProgramStateCache* GLProgramStateCache::getInstance() {
    if (sharedCache == nullptr) {
        sharedCache = new (std::nothrow) GLProgramStateCache();
    }
    return sharedCache;
}

void GLProgramStateCache::destroyInstance() {
    delete sharedCache;
    sharedCache = nullptr;
}

GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program) {
    // A program already seen returns its cached state with no new allocation.
    if (GLProgramState* cached = states_.at(program)) {
        return cached;
    }
    auto* state = new (std::nothrow) GLProgramState();
    if (state == nullptr) {
        return nullptr;
    }
    if (state->init(program)) {
        states_.insert(program, state);
    }
    // A state that failed to initialise goes with this release; callers get null for it.
    const bool cached = states_.at(program) == state;
    // Drops the creation reference, so a cached state is then held by the map alone.
    state->release();
    return cached ? state : nullptr;
}

} // namespace engine
