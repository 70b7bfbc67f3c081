/*
 * Starts the demo: fixes the GL surface bits, sets the design resolution and 60 frames a second on
 * the host's view, runs the title or a named start screen, and stops or restarts frames with the
 * background.
 */
#include "game/shell/DemoApplication.h"

#include "engine/foundation/Director.h"
#include "engine/platform/GLView.h"
#include "game/shell/DemoTitleScene.h"
#include "game/shell/StartScreens.h"

namespace {
constexpr double kFramesPerSecond = 60.0;
} // namespace

void DemoApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // No view is created here; without one from the host the launch fails.
    if (view == nullptr) {
        return false;
    }
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FIXED_WIDTH);
    director->setAnimationInterval(1.0 / kFramesPerSecond);
    // A name StartScreens cannot build gives null and the launch fails, with no fallback to the
    // title.
    engine::Scene* scene = startScreen_.empty() ? DemoTitleScene::create() : StartScreens::create(startScreen_);
    if (scene == nullptr) {
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
