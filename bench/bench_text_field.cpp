// A drawn text field in the director's whole frame (walk, render and a glFinish, headless
// through Mesa), laid over a plain scene as the view's controls are: its text steady, against a
// character typed or deleted every frame (the field's label renders its text again each time).
// Counters: the frame's draw calls and vertices.

#include "bench/OffscreenFrames.h"

#include "engine/foundation/IMEDispatcher.h"
#include "engine/platform/DrawnTextField.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

const engine::Rect kFieldFrame(400, 712, 272, 48);  // view points from the top left

/// Queues the field after the layer, as the view's subview list does after the scene.
class FieldLayer : public engine::LayerColor {
public:
    static FieldLayer* create(engine::DrawnTextField* field) {
        auto* layer = new FieldLayer(field);
        layer->initWithColor(engine::Color4B(30, 60, 110, 255));
        layer->autorelease();
        return layer;
    }
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t flags) override {
        LayerColor::draw(renderer, transform, flags);
        const engine::Rect fromBottom(kFieldFrame.origin.x, benchsupport::kFrameHeight - kFieldFrame.getMaxY(),
                                      kFieldFrame.size.width, kFieldFrame.size.height);
        field_->draw(renderer, engine::Mat4(), fromBottom);
    }

private:
    explicit FieldLayer(engine::DrawnTextField* field) : field_(field) {}
    engine::DrawnTextField* field_;  // kept by the benchmark
};

void BM_TextFieldFrame(benchmark::State& state) {
    const bool typing = state.range(0) != 0;
    state.SetLabel(typing ? "a character typed or deleted each frame" : "steady text");
    benchsupport::FrameRun run;
    if (!run.open(state)) {
        return;
    }
    engine::DrawnTextField* field = engine::DrawnTextField::create(kFieldFrame);
    field->retain();
    field->setHidden(false);
    field->setFont("fonts/08SeoulNamsanEB.ttf", 30);
    field->setText("Seoul");
    field->becomeFirstResponder();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(FieldLayer::create(field));
    run.show(scene);
    engine::IMEDispatcher* dispatcher = engine::IMEDispatcher::getInstance();
    int frame = 0;
    for (auto _ : state) {
        if (typing) {
            if (frame++ % 2 == 0) {
                dispatcher->dispatchInsertText("서", 3);
            } else {
                dispatcher->dispatchDeleteBackward();
            }
        }
        run.frame();
    }
    run.reportDrawCounts(state);
    field->resignFirstResponder();
    field->release();
}
BENCHMARK(BM_TextFieldFrame)
    ->ArgName("typing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
