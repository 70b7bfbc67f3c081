// One frame of 10,000 moving sprites of one texture, side by side: loose under the scene (the
// renderer merges their quads) and inside one sprite batch node. A frame is the director's whole
// main-loop pass: the actions step (every sprite runs a MoveBy), the scene walk, the render and
// a glFinish, headless through Mesa. Counters: the frame's draw calls and vertices.

#include "bench/OffscreenFrames.h"
#include "bench/SpriteScene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSpriteCount = 10000;
constexpr int kTextureSide = 8;

void BM_MovingSpritesFrame(benchmark::State& state) {
    const auto batching = static_cast<spritebench::Batching>(state.range(0));
    state.SetLabel(batching == spritebench::Batching::Loose ? "loose, auto-batched" : "sprite batch node");
    benchsupport::FrameRun run;
    if (!run.open(state)) {
        return;
    }
    engine::Scene* scene = engine::Scene::create();
    spritebench::addMovingSprites(scene, benchsupport::makeFlatTexture(kTextureSide), kSpriteCount, batching,
                                  engine::Size(benchsupport::kFrameWidth - spritebench::kMoveDistance,
                                               benchsupport::kFrameHeight));
    // The first pass also starts the actions.
    run.show(scene);
    for (auto _ : state) {
        run.frame();
    }
    run.reportDrawCounts(state);
}
BENCHMARK(BM_MovingSpritesFrame)
    ->ArgName("batch_node")
    ->Arg(static_cast<int>(spritebench::Batching::Loose))
    ->Arg(static_cast<int>(spritebench::Batching::BatchNode))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
