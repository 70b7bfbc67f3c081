#pragma once
// A small application for the tests that need the whole platform stack: it runs the scene a
// test builds, on the game's surface (8/8/8/8 colour, 24-bit depth, 8-bit stencil), design space
// (1280 x 960 fitted by width) and frame rate (60 a second), and stops frames in the background
// as the game does.

#include "engine/foundation/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <utility>

namespace testsupport {

class SceneApplication : public engine::Application {
public:
    /// `buildScene` runs at the launch; it returns the first scene, autoreleased.
    explicit SceneApplication(std::function<engine::Scene*()> buildScene) : buildScene_(std::move(buildScene)) {}

    void initGLContextAttrs() override { engine::GLView::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8}); }
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(1280, 960, engine::ResolutionPolicy::FIXED_WIDTH);
        director->setAnimationInterval(1.0 / 60);
        engine::Scene* scene = buildScene_();
        if (scene == nullptr) {
            return false;
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }

private:
    std::function<engine::Scene*()> buildScene_;
};

} // namespace testsupport
