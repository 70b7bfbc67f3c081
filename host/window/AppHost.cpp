#include "host/window/AppHost.h"

#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDNotificationCenter.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DefaultsStore.h"
#include "engine/platform/DirectorCaller.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/GLViewImpl.h"
#include "host/gl/GLContext.h"
#include "host/window/DeviceSettings.h"
#include "host/window/TextInput.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <utility>
#include <vector>

namespace host {

namespace {
constexpr std::int64_t kMicrosecondsPerSecond = 1000000;

std::vector<engine::EAGLView::PlatformTouch> oneTouch(const WindowEvents::Touch& touch) {
    return {{touch.id, engine::Vec2(touch.x, touch.y)}};
}

void postApplicationNotification(const char* name) {
    audio::CDNotificationCenter::defaultCenter().postNotification(name);
}
} // namespace

AppHost::AppHost(engine::Application& application, const AppHostOptions& options)
    : application_(application), options_(options) {}

std::unique_ptr<AppHost> AppHost::create(engine::Application& application, const AppHostOptions& options) {
    std::unique_ptr<AppHost> appHost(new AppHost(application, options));
    const DeviceSettings& settings = deviceSettings();

    application.initGLContextAttrs();
    engine::GLViewImpl::convertAttrs();
    const engine::Rect frame(0, 0, settings.windowWidthPixels / settings.screenScale,
                             settings.windowHeightPixels / settings.screenScale);
    engine::EAGLView* view = engine::EAGLView::viewWithFrame(frame, engine::GLViewImpl::getSurfacePixelFormat(),
                                                             engine::GLViewImpl::getSurfaceDepthFormat());
    if (view == nullptr) {
        engine::logError("AppHost: no %dx%d window with an OpenGL ES 2.0 surface", settings.windowWidthPixels,
                         settings.windowHeightPixels);
        return nullptr;
    }
    // The game follows one finger at a time.
    view->setMultipleTouchEnabled(false);
    view->retain();
    appHost->eaglView_ = view;

    GLContext* context = view->context();
    appHost->injector_ =
        EventInjector(SDL_GetWindowID(context->getWindow()), [host = appHost.get()] { host->pump_->pumpEvents(); });
    WindowEvents& events = *appHost;
    appHost->pump_ = std::make_unique<EventPump>(events, context->getWidthPixels(), context->getHeightPixels(),
                                                 view->getContentScaleFactor());
    context->setPresentHook([host = appHost.get()] {
        if (host->captureRequested_) {
            host->captured_ = readFramePixels(host->getWidthPixels(), host->getHeightPixels());
            host->captureRequested_ = false;
            host->hasCapture_ = true;
        }
    });
    // The refresh timer paces frames; a swap that also waited for the monitor would halve them.
    SDL_GL_SetSwapInterval(0);
    setTextInputActive(false);
    if (options.visible) {
        context->setVisible(true);
    }

    // Events are taken by the run loop, not in the director's frame: while its animation is
    // stopped (in the background) the director polls nothing and would never hear of the return.
    RunLoop::main().setInputSource([host = appHost.get()] { host->pump_->pumpEvents(); });
    engine::Director* director = engine::Director::getInstance();
    if (options.virtualClock) {
        RunLoop::main().setClock(&appHost->virtualClock_);
        director->setFrameClock(&appHost->directorClock_);
    }
    director->setOpenGLView(engine::GLViewImpl::createWithEAGLView(view));
    return appHost;
}

AppHost::~AppHost() {
    purgeDirector();
    RunLoop& loop = RunLoop::main();
    loop.cancelAll();
    loop.setInputSource(nullptr);
    loop.setClock(nullptr);
    engine::DefaultsStore::synchronizeStandard();
    if (eaglView_ != nullptr) {
        eaglView_->context()->setPresentHook(nullptr);
        eaglView_->release();
    }
}

int AppHost::launch() {
    return application_.run();
}

int AppHost::run() {
    while (!isTerminated()) {
        if (!options_.virtualClock) {
            pacer_.waitForNextRefresh();
        }
        refreshOnce();
    }
    return 0;
}

bool AppHost::isTerminated() const {
    return engine::Director::getInstanceIfCreated() == nullptr;
}

bool AppHost::hasDisplay() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void AppHost::stepRefreshes(int count) {
    for (int i = 0; i < count && !isTerminated(); ++i) {
        refreshOnce();
    }
}

void AppHost::refreshOnce() {
    ++refreshCount_;
    if (options_.virtualClock) {
        const std::int64_t before = static_cast<std::int64_t>(refreshCount_ - 1) * kMicrosecondsPerSecond /
                                    RefreshPacer::kRefreshesPerSecond;
        const std::int64_t after =
            static_cast<std::int64_t>(refreshCount_) * kMicrosecondsPerSecond / RefreshPacer::kRefreshesPerSecond;
        virtualClock_.advanceMicroseconds(after - before);
    }
    RunLoop::main().refresh();
    // Closed while no frame driver runs (the launch failed): nothing else would end the director.
    if (closeRequested_ && engine::Director::getInstanceIfCreated() != nullptr &&
        !engine::DirectorCaller::sharedDirectorCaller()->isRunning()) {
        purgeDirector();
    }
}

void AppHost::purgeDirector() {
    engine::Director* director = engine::Director::getInstanceIfCreated();
    if (director == nullptr) {
        return;
    }
    director->end();
    eaglView_->context()->makeCurrent();
    director->mainLoop();
    // The purge ended the view, which destroyed the frame driver.
}

bool AppHost::takeCapturedFrame(FramePixels& out) {
    captureRequested_ = false;
    if (!hasCapture_) {
        return false;
    }
    out = std::move(captured_);
    captured_ = FramePixels();
    hasCapture_ = false;
    return true;
}

int AppHost::getWidthPixels() const {
    return eaglView_->context()->getWidthPixels();
}

int AppHost::getHeightPixels() const {
    return eaglView_->context()->getHeightPixels();
}

// Window events. Once the window is closed, input is ignored: the director is ending.

void AppHost::touchBegan(const Touch& touch) {
    if (!closeRequested_) {
        eaglView_->touchesBegan(oneTouch(touch));
    }
}

void AppHost::touchMoved(const Touch& touch) {
    if (!closeRequested_) {
        eaglView_->touchesMoved(oneTouch(touch));
    }
}

void AppHost::touchEnded(const Touch& touch) {
    if (!closeRequested_) {
        eaglView_->touchesEnded(oneTouch(touch));
    }
}

void AppHost::touchCancelled(const Touch& touch) {
    if (!closeRequested_) {
        eaglView_->touchesCancelled(oneTouch(touch));
    }
}

void AppHost::backKey(bool pressed) {
    if (closeRequested_) {
        return;
    }
    engine::EventKeyboard event(engine::EventKeyboard::KeyCode::KEY_BACK, pressed);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void AppHost::textInserted(const std::string& text) {
    if (!closeRequested_) {
        eaglView_->insertText(text);
    }
}

void AppHost::textMarked(const std::string& text) {
    if (!closeRequested_) {
        eaglView_->setMarkedText(text);
    }
}

void AppHost::deleteBackward() {
    if (!closeRequested_) {
        eaglView_->deleteBackward();
    }
}

void AppHost::willResignActive() {
    postApplicationNotification(audio::kApplicationWillResignActive);
}

void AppHost::didBecomeActive() {
    postApplicationNotification(audio::kApplicationDidBecomeActive);
}

void AppHost::didEnterBackground() {
    if (!closeRequested_) {
        application_.applicationDidEnterBackground();
    }
    engine::DefaultsStore::synchronizeStandard();
}

void AppHost::willEnterForeground() {
    if (!closeRequested_) {
        application_.applicationWillEnterForeground();
    }
}

void AppHost::closeRequested() {
    if (closeRequested_) {
        return;
    }
    closeRequested_ = true;
    postApplicationNotification(audio::kApplicationWillTerminate);
    if (engine::Director* director = engine::Director::getInstanceIfCreated()) {
        director->end();
    }
}

} // namespace host
