#include "engine/foundation/Director.h"

#include "engine/foundation/ActionManager.h"
#include "engine/foundation/AsyncTaskPool.h"
#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Configuration.h"
#include "engine/foundation/Console.h"
#include "engine/foundation/EventCustom.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/DefaultsStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PlatformOverlay.h"
#include "engine/rendering/GLProgramCache.h"
#include "engine/rendering/GLProgramStateCache.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/DrawingPrimitives.h"
#include "engine/scene/FontAtlasCache.h"
#include "engine/scene/FontFNT.h"
#include "engine/scene/FontFreeType.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionScene.h"

#include <climits>
#include <new>

namespace engine {

namespace {

Director* sharedDirector = nullptr;

// Room the scene stack reserves; it never holds more than one scene in practice.
constexpr int kSceneStackCapacity = 15;
// Time between frames while paused: four frames a second keep the screen alive cheaply.
constexpr double kPausedAnimationInterval = 0.25;

// A transition scene takes over the exit of the scene it leaves and the enter of the scene it
// brings in.
bool isTransitionScene(const Scene* scene) {
    return dynamic_cast<const TransitionScene*>(scene) != nullptr;
}

} // namespace

// Creation.

Director* Director::getInstance() {
    if (sharedDirector == nullptr) {
        sharedDirector = new (std::nothrow) DisplayLinkDirector();
        sharedDirector->init();
    }
    return sharedDirector;
}

Director* Director::getInstanceIfCreated() {
    return sharedDirector;
}

bool Director::init() {
    setDefaultValues();
    sceneStack_.reserve(kSceneStackCapacity);

    console_ = new (std::nothrow) Console();
    scheduler_ = new (std::nothrow) Scheduler();
    actionManager_ = new (std::nothrow) ActionManager();
    // INT_MIN puts the actions ahead of every other per-frame update.
    scheduler_->scheduleUpdate(actionManager_, INT_MIN, false);
    eventDispatcher_ = new (std::nothrow) EventDispatcher();

    // The director's own events carry the director as their data.
    auto makeEvent = [this](const char* name) {
        auto* event = new (std::nothrow) EventCustom(name);
        event->setUserData(this);
        return event;
    };
    eventAfterDraw_ = makeEvent(EVENT_AFTER_DRAW);
    eventAfterVisit_ = makeEvent(EVENT_AFTER_VISIT);
    eventAfterUpdate_ = makeEvent(EVENT_AFTER_UPDATE);
    eventProjectionChanged_ = makeEvent(EVENT_PROJECTION_CHANGED);

    textureCache_ = new (std::nothrow) TextureCache();
    initMatrixStack();
    renderer_ = new (std::nothrow) Renderer();
    return true;
}

void Director::setDefaultValues() {
    Configuration* configuration = Configuration::getInstance();

    const double framesPerSecond = configuration->getValue(config_keys::kFps, Value(60)).asDouble();
    animationInterval_ = 1.0 / framesPerSecond;
    savedAnimationInterval_ = animationInterval_;

    displayStats_ = configuration->getValue(config_keys::kDisplayFps, Value(false)).asBool();

    // Any other text keeps the 3D projection, the default.
    const std::string projection = configuration->getValue(config_keys::kProjection, Value("3d")).asString();
    if (projection == "2d") {
        projection_ = Projection::PROJECTION_2D;
    } else if (projection == "custom") {
        projection_ = Projection::PROJECTION_CUSTOM;
    } else {
        projection_ = Projection::PROJECTION_3D;
    }

    // What images with alpha become as textures; any other text keeps the format as it is.
    const std::string pngFormat =
        configuration->getValue(config_keys::kPngPixelFormat, Value("rgba8888")).asString();
    if (pngFormat == "rgba8888") {
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    } else if (pngFormat == "rgba4444") {
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    } else if (pngFormat == "rgba5551") {
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGB5A1);
    }
    Image::setPVRImagesHavePremultipliedAlpha(
        configuration->getValue(config_keys::kPvrV2HasPremultipliedAlpha, Value(false)).asBool());
}

void Director::setOpenGLView(GLView* view) {
    if (view == glView_) {
        return;
    }
    Configuration::getInstance()->gatherGPUInfo();

    assignRetained(glView_, view);
    if (glView_ == nullptr) {
        return;
    }
    winSizeInPoints_ = glView_->getDesignResolutionSize();
    createStatsLabel();
    setGLDefaultValues();
    renderer_->initGLView();
    eventDispatcher_->setEnabled(true);
}

void Director::setFrameClock(FrameClock* clock) {
    clock_ = clock != nullptr ? clock : FrameClock::system();
}

bool Director::readClock(FrameTime& out) const {
    return clock_->now(out);
}

// Scenes.

void Director::runWithScene(Scene* scene) {
    cleanupOnSwitch_ = false;
    sceneStack_.pushBack(scene);
    nextScene_ = scene;
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (runningScene_ == nullptr) {
        runWithScene(scene);
        return;
    }
    if (scene == nextScene_) {
        return;
    }
    dropNextScene();
    cleanupOnSwitch_ = true;
    // The old top loses its stack reference here; it keeps its running one until the switch.
    sceneStack_.replace(sceneStack_.size() - 1, scene);
    nextScene_ = scene;
    if (scene != runningScene_) {
        // The leaving scene takes no more input: a second tap or key in the same frame would
        // otherwise ask for (and build) the next screen again.
        eventDispatcher_->pauseEventListenersForTarget(runningScene_, true);
    }
}

void Director::dropNextScene() {
    if (nextScene_ == nullptr) {
        return;
    }
    if (nextScene_->isRunning()) {
        nextScene_->onExit();
    }
    // Its actions and timers would otherwise keep it, and the services it holds, alive for good.
    nextScene_->cleanup();
    nextScene_ = nullptr;
}

void Director::setNextScene() {
    const bool runningIsTransition = isTransitionScene(runningScene_);
    const bool nextIsTransition = isTransitionScene(nextScene_);

    if (!nextIsTransition && runningScene_ != nullptr) {
        runningScene_->onExitTransitionStarted();
        runningScene_->onExit();
        if (cleanupOnSwitch_) {
            runningScene_->cleanup();
        }
    }
    if (runningScene_ != nullptr) {
        runningScene_->release();
    }
    runningScene_ = nextScene_;
    runningScene_->retain();
    nextScene_ = nullptr;

    if (!runningIsTransition) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionFinished();
    }
}

// Frame loop and time.

void Director::calculateDeltaTime() {
    FrameTime now;
    if (fixedDeltaTime_ > 0.0f) {
        deltaTime_ = nextDeltaTimeZero_ ? 0.0f : fixedDeltaTime_;
        nextDeltaTimeZero_ = false;
        // Kept current, so that leaving the fixed mode measures from here.
        readClock(lastUpdate_);
        return;
    }
    if (!readClock(now)) {
        deltaTime_ = 0.0f;
        return;
    }
    if (nextDeltaTimeZero_) {
        nextDeltaTimeZero_ = false;
        deltaTime_ = 0.0f;
    } else {
        // A clock set back gives 0, never a negative step; a long stall gives one long frame.
        const float seconds = secondsBetween(lastUpdate_, now);
        deltaTime_ = seconds > 0.0f ? seconds : 0.0f;
    }
    lastUpdate_ = now;
}

void Director::drawScene() {
    calculateDeltaTime();
    if (glView_ != nullptr) {
        glView_->pollEvents();
    }
    if (!paused_) {
        scheduler_->update(deltaTime_);
        eventDispatcher_->dispatchEvent(eventAfterUpdate_);
    }
    renderer_->clear();
    if (nextScene_ != nullptr) {
        setNextScene();
    }
    pushMatrix(MatrixStackType::MODELVIEW);
    if (runningScene_ != nullptr) {
        renderer_->clearDrawStats();
        runningScene_->render(renderer_);
        eventDispatcher_->dispatchEvent(eventAfterVisit_);
    }
    // Alerts and platform screens, over whichever scene runs or is in transition.
    if (PlatformOverlay* overlay = PlatformOverlay::getInstanceIfCreated()) {
        overlay->draw(renderer_, deltaTime_);
    }
    if (displayStats_) {
        showStats();
    }
    renderer_->render();
    eventDispatcher_->dispatchEvent(eventAfterDraw_);
    popMatrix(MatrixStackType::MODELVIEW);
    totalFrames_++;
    if (glView_ != nullptr) {
        glView_->swapBuffers();
    }
    // The values the frame saved go to the disk together, once it is on the screen.
    DefaultsStore::synchronizeStandard();
    if (displayStats_) {
        calculateMPF();
    }
}

void Director::pause() {
    if (paused_) {
        return;
    }
    savedAnimationInterval_ = animationInterval_;
    setAnimationInterval(kPausedAnimationInterval);
    paused_ = true;
}

void Director::resume() {
    if (!paused_) {
        return;
    }
    setAnimationInterval(savedAnimationInterval_);
    paused_ = false;
    deltaTime_ = 0.0f;
    nextDeltaTimeZero_ = true;
}

void Director::end() {
    purgeRequested_ = true;
}

// Caches and teardown.

void Director::purgeCachedData() {
    FontFNT::purgeCachedData();
    FontAtlasCache::purgeCachedData();
    if (glView_ != nullptr) {
        SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        textureCache_->removeUnusedTextures();
        log("%s\n", textureCache_->getCachedTextureInfo().c_str());
    }
    FileUtils::getInstance()->purgeCachedEntries();
}

// The order matters: scenes leave the stage while their services still exist, caches go before
// the singletons they might call, and the texture loader thread is joined before its cache goes.
void Director::reset() {
    scheduler_->unscheduleAll();
    if (eventDispatcher_ != nullptr) {
        eventDispatcher_->removeAllEventListeners();
    }
    if (runningScene_ != nullptr) {
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
    }
    runningScene_ = nullptr;
    // A scene still waiting for its switch (asked for while frames were stopped, in the
    // background) goes as a replaced one does.
    dropNextScene();
    sceneStack_.clear();
    PlatformOverlay::destroyInstance();
    stopAnimation();
    releaseStatsLabels();

    FontFNT::purgeCachedData();
    FontFreeType::shutdownFreeType();
    releasePrimitivesShader();

    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    GLProgramCache::destroyInstance();
    GLProgramStateCache::destroyInstance();
    FileUtils::destroyInstance();
    AsyncTaskPool::destroyInstance();
    UserDefault::destroyInstance();

    // Forgetting the GL state also resets the matrix stacks to identity.
    GL::invalidateStateCache();

    destroyTextureCache();
}

void Director::destroyTextureCache() {
    if (textureCache_ != nullptr) {
        textureCache_->waitForQuit();
        textureCache_->release();
        textureCache_ = nullptr;
    }
}

void Director::purgeDirector() {
    reset();
    if (glView_ != nullptr) {
        // The view's end releases the view, which balances the reference taken in setOpenGLView.
        glView_->end();
        glView_ = nullptr;
    }
    release();
}

Director::~Director() {
    releaseStatsLabels();
    if (runningScene_ != nullptr) {
        runningScene_->release();
    }
    scheduler_->release();
    actionManager_->release();
    eventAfterDraw_->release();
    eventAfterVisit_->release();
    eventAfterUpdate_->release();
    eventProjectionChanged_->release();
    delete renderer_;
    // Forgotten before it goes, so that a log line written by the teardown below finds no console.
    Console* console = console_;
    console_ = nullptr;
    delete console;
    eventDispatcher_->release();
    Configuration::destroyInstance();
    sharedDirector = nullptr;
    // The scene stack and the matrix stacks go with the members.
}

// DisplayLinkDirector.

void DisplayLinkDirector::mainLoop() {
    if (purgeRequested_) {
        purgeRequested_ = false;
        // Stopped frames (in the background) drain nothing: what they left in the pool goes now,
        // while the services its destructors call still exist, and not at the process's exit.
        PoolManager::getInstance()->getCurrentPool()->clear();
        purgeDirector();
        return;
    }
    if (animationStopped_) {
        return;
    }
    drawScene();
    PoolManager::getInstance()->getCurrentPool()->clear();
}

void DisplayLinkDirector::setAnimationInterval(double seconds) {
    animationInterval_ = seconds;
    if (!animationStopped_) {
        stopAnimation();
        startAnimation();
    }
}

void DisplayLinkDirector::stopAnimation() {
    animationStopped_ = true;
}

void DisplayLinkDirector::startAnimation() {
    // A failing clock leaves the previous time; the next frame's delta is 0 anyway.
    readClock(lastUpdate_);
    animationStopped_ = false;
    if (Application* application = Application::getInstance()) {
        application->setAnimationInterval(animationInterval_);
    }
    nextDeltaTimeZero_ = true;
}

} // namespace engine
