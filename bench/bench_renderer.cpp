// The renderer against a hand-written OpenGL ES 2.0 loop, side by side: N one-pixel sprites of
// one texture per frame (N = 1,000, 10,000, 50,000), each frame ending with glFinish so the
// time includes GL's work. The engine queues one quad command per sprite, sorts, batches and
// draws; the raw loop uploads the same quads into one buffer and draws them in as few calls as
// 16-bit indices allow. Each reports its draw calls per frame; divide the times for the ratio.
// Headless (Mesa's software renderer through SDL's offscreen driver).

#include "bench/RendererQuads.h"

#include "engine/foundation/Configuration.h"
#include "host/gl/GLContext.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kFrameWidth = 256;
constexpr int kFrameHeight = 192;

/// The benchmark's one context, made on first use, with the configuration probed from it.
host::GLContext* context() {
    static const std::unique_ptr<host::GLContext> shared = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::unique_ptr<host::GLContext> made = host::GLContext::create(kFrameWidth, kFrameHeight);
        if (made != nullptr) {
            engine::Configuration::getInstance()->gatherGPUInfo();
            engine::gl::glViewport(0, 0, kFrameWidth, kFrameHeight);
        }
        return made;
    }();
    return shared.get();
}

template <class Drawer>
void drawQuads(benchmark::State& state) {
    if (context() == nullptr) {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const benchquads::QuadField field = benchquads::makeQuadField(count, kFrameWidth, kFrameHeight);
    const GLuint texture = benchquads::makeWhiteTexture();
    std::uint64_t drawCalls = 0;
    {
        Drawer drawer(field, texture, kFrameWidth, kFrameHeight);
        for (auto _ : state) {
            drawCalls = drawer.drawFrame();
            engine::gl::glFinish();
        }
    }
    engine::GL::deleteTexture(texture);
    state.counters["draw_calls_per_frame"] = static_cast<double>(drawCalls);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_EngineQuads(benchmark::State& state) {
    drawQuads<benchquads::EngineDrawer>(state);
}

void BM_RawGLQuads(benchmark::State& state) {
    drawQuads<benchquads::RawDrawer>(state);
}

} // namespace

// Interleaved by N so that each pair runs under the same conditions.
BENCHMARK(BM_EngineQuads)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawGLQuads)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineQuads)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawGLQuads)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineQuads)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawGLQuads)->Arg(50000)->Unit(benchmark::kMicrosecond);
