// Widgets against the plain nodes they stand for, one frame at a time (the director's whole
// main-loop pass: walk, render and a glFinish, headless through Mesa):
// - 500 sprites of one texture inside a scroll view (scissor commands around them) beside the
//   same sprites in a plain layer;
// - 300 nine-slice boxes resized every frame (each relays its nine slices) beside the 2,700
//   plain sprites their slices amount to, covering about the same pixels.
// Counters: the frame's draw calls and vertices.

#include "bench/WidgetScenes.h"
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
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 960;
constexpr int kTextureSide = 30;
constexpr int kScrolledSprites = 500;
constexpr int kBoxes = 300;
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

/// Runs the scene that `build` makes, one director pass per iteration, calling `beforeFrame`
/// with the frame's number first; reports the last frame's draw calls and vertices.
void measureFrames(benchmark::State& state, const std::function<engine::Scene*(engine::Texture2D*)>& build,
                   const std::function<void(int)>& beforeFrame) {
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
    director->runWithScene(build(makeTexture()));
    // The first pass switches the scene in.
    clock.advanceMicroseconds(kFrameMicroseconds);
    director->mainLoop();

    int frame = 0;
    for (auto _ : state) {
        beforeFrame(frame++);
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

const engine::Size kArea(kFrameWidth, kFrameHeight);

void BM_SpritesFrame(benchmark::State& state) {
    const auto holder = static_cast<widgetbench::SpriteHolder>(state.range(0));
    state.SetLabel(holder == widgetbench::SpriteHolder::ScrollView ? "in a scroll view" : "in a plain layer");
    measureFrames(
        state,
        [holder](engine::Texture2D* texture) {
            return widgetbench::buildSpriteScene(texture, kScrolledSprites, holder, kArea);
        },
        [](int) {});
}
BENCHMARK(BM_SpritesFrame)
    ->ArgName("scroll_view")
    ->Arg(static_cast<int>(widgetbench::SpriteHolder::PlainLayer))
    ->Arg(static_cast<int>(widgetbench::SpriteHolder::ScrollView))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_NineSliceBoxesResizedFrame(benchmark::State& state) {
    state.SetLabel("300 boxes, resized every frame");
    std::vector<engine::ui::Scale9Sprite*> boxes;
    measureFrames(
        state,
        [&boxes](engine::Texture2D* texture) {
            return widgetbench::buildNineSliceScene(texture, kBoxes, kArea, &boxes);
        },
        [&boxes](int frame) { widgetbench::resizeBoxes(boxes, frame); });
}
BENCHMARK(BM_NineSliceBoxesResizedFrame)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_PlainSpritesForTheBoxesFrame(benchmark::State& state) {
    state.SetLabel("2,700 plain sprites");
    measureFrames(
        state, [](engine::Texture2D* texture) { return widgetbench::buildSliceSpriteScene(texture, kBoxes, kArea); },
        [](int) {});
}
BENCHMARK(BM_PlainSpritesForTheBoxesFrame)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
