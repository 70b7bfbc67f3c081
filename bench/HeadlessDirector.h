#pragma once
// A director for benchmarks that build nodes and labels without drawing a frame: the program's
// one headless OpenGL ES context (Mesa) and a 1280 x 960 window that presents nothing.

#include "bench/NullGLView.h"
#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/FrameClock.h"
#include "host/gl/GLContext.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace benchsupport {

inline host::GLContext* sharedContext() {
    static const std::unique_ptr<host::GLContext> context = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return host::GLContext::create(1280, 960);
    }();
    return context.get();
}

/// The context current and a director on it, stepped by `clock`; false (the run marked
/// skipped) when there is no headless GL.
inline bool startDirector(benchmark::State& state, engine::ManualFrameClock& clock) {
    if (sharedContext() == nullptr || !sharedContext()->makeCurrent()) {
        state.SkipWithError("no headless OpenGL ES context");
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setFrameClock(&clock);
    auto* view = new NullGLView();
    director->setOpenGLView(view);
    view->release();
    return true;
}

/// Empties the autorelease pool and ends the director with its caches.
inline void endDirector() {
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    engine::Director* director = engine::Director::getInstance();
    director->end();
    director->mainLoop();
}

} // namespace benchsupport
