#pragma once
// Helpers of the scene and transition tests: a fresh director drawing into the test's GL context
// (one point per pixel) through a view that turns raw touches into touch events, scenes filled
// with one colour that log their life cycle and the touches they hear, and a node that records
// which camera drew it.

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/foundation/DirectorFixture.h"
#include "tests/engine/rendering/RendererFixture.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <string>
#include <vector>

namespace transitiontest {

using directortest::Log;
using directortest::RecordingScene;
using spritetest::Rgba;

/// The offscreen view with the GL view's own touch handling: raw touches in frame pixels become
/// touch events on the director's dispatcher, as on the device.
class TouchingView : public renderertest::OffscreenView {
public:
    void handleTouchesBegin(int count, std::intptr_t ids[], float xs[], float ys[]) override {
        GLView::handleTouchesBegin(count, ids, xs, ys);
    }
    void handleTouchesMove(int count, std::intptr_t ids[], float xs[], float ys[]) override {
        GLView::handleTouchesMove(count, ids, xs, ys);
    }
    void handleTouchesEnd(int count, std::intptr_t ids[], float xs[], float ys[]) override {
        GLView::handleTouchesEnd(count, ids, xs, ys);
    }
};

/// A node that records the visiting camera each time it is asked to draw.
class CameraProbe : public engine::Node {
public:
    static CameraProbe* create() {
        auto* probe = new CameraProbe();
        probe->autorelease();
        return probe;
    }
    void draw(engine::Renderer*, const engine::Mat4&, std::uint32_t) override {
        drawnBy.push_back(engine::Camera::getVisitingCamera());
    }

    std::vector<const engine::Camera*> drawnBy;
};

using Cameras = std::vector<const engine::Camera*>;

inline Cameras camerasOf(const engine::Scene* scene) {
    return Cameras(scene->getCameras().begin(), scene->getCameras().end());
}

/// The sprite tests' director and clock, drawing through a view that turns raw touches into
/// events; 3D projection. Purged after each test.
class SceneGLTest : public spritetest::SpriteGLTest {
protected:
    engine::GLView* makeView() override {
        view = new TouchingView();
        return view;
    }

    /// One frame after `microseconds` of clock time.
    void frame(std::int64_t microseconds = kFrameMicroseconds) {
        clock.advanceMicroseconds(microseconds);
        director->mainLoop();
    }

    /// The colour at the middle of the frame drawn last.
    Rgba centre() const {
        const host::FramePixels pixels = readFrame();
        const std::uint8_t* p = pixels.at(pixels.width / 2, pixels.height / 2);
        return Rgba{p[0], p[1], p[2], p[3]};
    }

    /// One finger down and up in the middle of the view.
    void tap() {
        std::intptr_t id = 1;
        float x = renderertest::kWidth / 2.0f;
        float y = renderertest::kHeight / 2.0f;
        view->handleTouchesBegin(1, &id, &x, &y);
        view->handleTouchesEnd(1, &id, &x, &y);
    }

    /// A scene named `name` that logs its life cycle into `log`, filled with an opaque layer of
    /// `colour` that logs "<name>:touched" for every touch it is offered.
    RecordingScene* colouredScene(const std::string& name, const engine::Color3B& colour) {
        RecordingScene* scene = RecordingScene::create(name, &log);
        engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(colour));
        scene->addChild(layer);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
            log.push_back(name + ":touched");
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        return scene;
    }

    /// The log without the scenes' walks, which repeat every frame.
    Log lifeCycle() const {
        Log kept;
        std::copy_if(log.begin(), log.end(), std::back_inserter(kept),
                     [](const std::string& line) { return line.find(":visit") == std::string::npos; });
        return kept;
    }

    TouchingView* view = nullptr;  // the director's
    Log log;
};

} // namespace transitiontest
