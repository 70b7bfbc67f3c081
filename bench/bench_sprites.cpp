// One frame of 10,000 moving sprites of one texture, side by side: loose under the scene (the
// renderer merges their quads) and inside one sprite batch node. A frame is the director's whole
// main-loop pass: the actions step (every sprite runs a MoveBy), the scene walk, the render and
// a glFinish, headless through Mesa. Counters: the frame's draw calls and vertices.

#include "bench/SpriteScene.h"
#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/FrameClock.h"
#include "engine/platform/GLView.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "host/gl/GLContext.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kSpriteCount = 10000;
constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 960;
constexpr int kTextureSide = 8;
constexpr std::int64_t kFrameMicroseconds = 16667;

/// A view of the headless context; presenting waits for GL to finish the frame, so the
/// rasterisation is measured with the rest.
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

host::GLContext* sharedContext() {
    static const std::unique_ptr<host::GLContext> context = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return host::GLContext::create(kFrameWidth, kFrameHeight);
    }();
    return context.get();
}

engine::Texture2D* makeTexture() {
    const std::vector<unsigned char> pixels(kTextureSide * kTextureSide * 4, 0xC0);
    auto* image = new engine::Image();
    image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), kTextureSide, kTextureSide, 8);
    auto* texture = new engine::Texture2D();
    texture->initWithImage(image, engine::PixelFormat::RGBA8888);
    image->release();
    texture->autorelease();
    return texture;
}

void BM_MovingSpritesFrame(benchmark::State& state) {
    const auto batching = static_cast<spritebench::Batching>(state.range(0));
    state.SetLabel(batching == spritebench::Batching::Loose ? "loose, auto-batched" : "sprite batch node");
    if (sharedContext() == nullptr || !sharedContext()->makeCurrent()) {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    engine::ManualFrameClock clock;
    engine::Director* director = engine::Director::getInstance();
    director->setFrameClock(&clock);
    auto* view = new OffscreenView();
    director->setOpenGLView(view);
    view->release();

    engine::Scene* scene = engine::Scene::create();
    spritebench::addMovingSprites(scene, makeTexture(), kSpriteCount, batching,
                                  engine::Size(kFrameWidth - spritebench::kMoveDistance, kFrameHeight));
    director->runWithScene(scene);
    // The first pass switches the scene in and starts the actions.
    clock.advanceMicroseconds(kFrameMicroseconds);
    director->mainLoop();

    for (auto _ : state) {
        clock.advanceMicroseconds(kFrameMicroseconds);
        director->mainLoop();
    }
    const engine::Renderer* renderer = director->getRenderer();
    state.counters["draw_calls"] = static_cast<double>(renderer->getDrawnBatches());
    state.counters["vertices"] = static_cast<double>(renderer->getDrawnVertices());

    director->end();
    director->mainLoop();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}
BENCHMARK(BM_MovingSpritesFrame)
    ->ArgName("batch_node")
    ->Arg(static_cast<int>(spritebench::Batching::Loose))
    ->Arg(static_cast<int>(spritebench::Batching::BatchNode))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
