/*
 * Launches the game: synchronises the cloud store, reuses or makes the GL view, sets the design
 * resolution and frame rate, then runs the chosen first screen, falling back to the logo screen.
 * The background and foreground handlers pause and resume frames, flag the home button for the
 * match and reload the figure textures.
 */
#include "game/shell/AppDelegate.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/platform/GLViewImpl.h"
#include "game/match/CharTextureManager.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/LogoScene.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/StartScreens.h"
#include "host/services/CloudKeyValueStore.h"

namespace {
constexpr double kFramesPerSecond = 60.0;
constexpr const char* kViewName = "My Game";
} // namespace

void AppDelegate::initGLContextAttrs() {
    // Red, green, blue, alpha, depth, stencil.
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    // A restore from the backup later in this run must see what other devices saved.
    if (!PlatformServices::cloudStore().synchronize()) {
        engine::logError("AppDelegate: the cloud store could not synchronise at launch");
    }
    engine::Director* director = engine::Director::getInstance();
    // A view the host already gave the director is kept; one is created only when there is none.
    if (director->getOpenGLView() == nullptr) {
        director->setOpenGLView(engine::GLViewImpl::create(kViewName));
        if (director->getOpenGLView() == nullptr) {
            return false;  // the view logged why
        }
    }
    director->getOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                       engine::ResolutionPolicy::FIXED_WIDTH);
    director->setAnimationInterval(1.0 / kFramesPerSecond);
    engine::Scene* first = nullptr;
    // An unknown start-screen name is logged, not fatal: first stays null and the logo screen runs
    // instead.
    if (!startScreen_.empty()) {
        first = StartScreens::create(startScreen_);
        if (first == nullptr) {
            engine::logError("AppDelegate: no start screen \"%s\"; the logo screen runs", startScreen_.c_str());
        }
    }
    if (first == nullptr) {
        first = LogoScene::createScene();
    }
    if (first == nullptr) {
        engine::logError("AppDelegate: the first screen cannot be made");
        return false;
    }
    director->runWithScene(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    GameDataManager::getInstance()->setHomeButton(1);
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    CharTextureManager::getInstance()->loadTextures();
}
