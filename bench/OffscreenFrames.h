#pragma once
// Director frames drawn headless for the benchmarks that measure whole frames: the process's one
// offscreen GL context, a view whose presenting waits for GL to finish (so rasterisation is
// measured with the rest), a flat texture, and a run of a scene on a hand-stepped clock.

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/FrameClock.h"
#include "engine/platform/GLView.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Scene.h"
#include "host/gl/GLContext.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace benchsupport {

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 960;
constexpr std::int64_t kFrameMicroseconds = 16667;

class OffscreenView : public engine::GLView {
public:
    OffscreenView() { setFrameSize(kFrameWidth, kFrameHeight); }
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { engine::gl::glFinish(); }
    void handleTouchesBegin(int, std::intptr_t[], float[], float[]) override {}
    void handleTouchesMove(int, std::intptr_t[], float[], float[]) override {}
    void handleTouchesEnd(int, std::intptr_t[], float[], float[]) override {}
};

/// Made on first use, kept to the end of the program; null when none can be made.
inline host::GLContext* sharedContext() {
    static const std::unique_ptr<host::GLContext> context = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return host::GLContext::create(kFrameWidth, kFrameHeight);
    }();
    return context.get();
}

/// A side x side texture of one light grey; autoreleased.
inline engine::Texture2D* makeFlatTexture(int side) {
    const std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side * 4, 0xC0);
    auto* image = new engine::Image();
    image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), side, side, 8);
    auto* texture = new engine::Texture2D();
    texture->initWithImage(image, engine::PixelFormat::RGBA8888);
    image->release();
    texture->autorelease();
    return texture;
}

/// The director drawing into the shared context for the life of the object, on a clock that
/// moves one 60th of a second per frame.
class FrameRun {
public:
    /// False (and the benchmark skipped) when there is no GL context.
    bool open(benchmark::State& state) {
        if (sharedContext() == nullptr || !sharedContext()->makeCurrent()) {
            state.SkipWithError("no headless OpenGL ES context");
            return false;
        }
        director_->setFrameClock(&clock_);
        auto* view = new OffscreenView();
        director_->setOpenGLView(view);
        view->release();
        opened_ = true;
        return true;
    }
    /// Runs the scene; its first pass switches it in.
    void show(engine::Scene* scene) {
        director_->runWithScene(scene);
        frame();
    }
    /// One pass of the director's main loop.
    void frame() {
        clock_.advanceMicroseconds(kFrameMicroseconds);
        director_->mainLoop();
    }
    /// The last frame's draw calls and vertices as the benchmark's counters.
    void reportDrawCounts(benchmark::State& state) const {
        const engine::Renderer* renderer = director_->getRenderer();
        state.counters["draw_calls"] = static_cast<double>(renderer->getDrawnBatches());
        state.counters["vertices"] = static_cast<double>(renderer->getDrawnVertices());
    }
    ~FrameRun() {
        if (opened_) {
            director_->end();
            director_->mainLoop();
            engine::PoolManager::getInstance()->getCurrentPool()->clear();
        }
    }

private:
    engine::ManualFrameClock clock_;
    engine::Director* director_ = engine::Director::getInstance();
    bool opened_ = false;
};

} // namespace benchsupport
