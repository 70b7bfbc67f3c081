/*
 * Connects host window events to the engine: openSurface builds the EAGL view and gives it to the
 * director, launch runs the application, and the event methods forward touches, text and keys to
 * the view or the director until closing starts. closeRequested marks closing_, posts the
 * terminate notification and ends the director, purging it at once when the frame driver is not
 * running. terminate, also run by the destructor, purges whatever director remains, saves the
 * defaults and releases the view. Activation and termination notices reach the audio layer through
 * its notification center.
 */
#include "engine/platform/ApplicationHostClient.h"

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

#include <vector>

namespace engine {

namespace {
std::vector<EAGLView::PlatformTouch> oneTouch(const host::WindowEvents::Touch& touch) {
    // Each host touch becomes a one-element list, in line with the single-touch setting made in
    // openSurface.
    return {{touch.id, Vec2(touch.x, touch.y)}};
}

void postApplicationNotification(const char* name) {
    audio::CDNotificationCenter::defaultCenter().postNotification(name);
}
} // namespace

ApplicationHostClient::~ApplicationHostClient() {
    terminate();
}

host::GLContext* ApplicationHostClient::openSurface() {
    const host::DeviceSettings& settings = host::deviceSettings();
    // The context attributes are set and converted before the view is made, because the view takes
    // the converted pixel and depth formats.
    application_.initGLContextAttrs();
    GLViewImpl::convertAttrs();
    // The frame is in points: pixels divided by the screen scale, e.g. 1280x960 pixels at scale 2
    // gives 640x480.
    const Rect frame(0, 0, settings.windowWidthPixels / settings.screenScale,
                     settings.windowHeightPixels / settings.screenScale);
    EAGLView* view = EAGLView::viewWithFrame(frame, GLViewImpl::getSurfacePixelFormat(),
                                             GLViewImpl::getSurfaceDepthFormat());
    if (view == nullptr) {
        logError("ApplicationHostClient: no %dx%d window with an OpenGL ES 2.0 surface", settings.windowWidthPixels,
                 settings.windowHeightPixels);
        return nullptr;
    }
    // The game follows one finger at a time.
    view->setMultipleTouchEnabled(false);
    // This reference is held in view_ and given back in terminate.
    view->retain();
    view_ = view;
    Director* director = Director::getInstance();
    director->setFrameClock(&frameClock_);
    director->setOpenGLView(GLViewImpl::createWithEAGLView(view));
    // The host gets the view's context to draw with; null above means no surface could be opened.
    return view->context();
}

void ApplicationHostClient::launch() {
    application_.run();
}

bool ApplicationHostClient::isTerminated() const {
    return Director::getInstanceIfCreated() == nullptr;
}

void ApplicationHostClient::terminate() {
    // The director is purged before the view is released, because the purge makes the view's
    // context current.
    purgeDirector();
    DefaultsStore::synchronizeStandard();
    if (view_ != nullptr) {
        view_->release();
        view_ = nullptr;
    }
}

void ApplicationHostClient::purgeDirector() {
    Director* director = Director::getInstanceIfCreated();
    if (director == nullptr) {
        return;
    }
    // end only asks the director to stop; the mainLoop call below carries it out, with the view's
    // context current.
    director->end();
    if (view_ != nullptr) {
        view_->context()->makeCurrent();
    }
    director->mainLoop();
    // The purge ended the view, which destroyed the frame driver.
}

// Window events.

EAGLView* ApplicationHostClient::inputView() const {
    // Once closing starts, every input method gets null and drops its event.
    return closing_ ? nullptr : view_;
}

void ApplicationHostClient::touchBegan(const Touch& touch) {
    if (EAGLView* view = inputView()) {
        view->touchesBegan(oneTouch(touch));
    }
}

void ApplicationHostClient::touchMoved(const Touch& touch) {
    if (EAGLView* view = inputView()) {
        view->touchesMoved(oneTouch(touch));
    }
}

void ApplicationHostClient::touchEnded(const Touch& touch) {
    if (EAGLView* view = inputView()) {
        view->touchesEnded(oneTouch(touch));
    }
}

void ApplicationHostClient::touchCancelled(const Touch& touch) {
    if (EAGLView* view = inputView()) {
        view->touchesCancelled(oneTouch(touch));
    }
}

void ApplicationHostClient::backKey(bool pressed) {
    // This event goes to the director rather than the view, so it also checks the director still
    // exists.
    if (closing_ || isTerminated()) {
        return;
    }
    EventKeyboard event(EventKeyboard::KeyCode::KEY_BACK, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void ApplicationHostClient::textInserted(const std::string& text) {
    if (EAGLView* view = inputView()) {
        view->insertText(text);
    }
}

void ApplicationHostClient::textMarked(const std::string& text) {
    if (EAGLView* view = inputView()) {
        view->setMarkedText(text);
    }
}

void ApplicationHostClient::deleteBackward() {
    if (EAGLView* view = inputView()) {
        view->deleteBackward();
    }
}

void ApplicationHostClient::willResignActive() {
    postApplicationNotification(audio::kApplicationWillResignActive);
}

void ApplicationHostClient::didBecomeActive() {
    postApplicationNotification(audio::kApplicationDidBecomeActive);
}

void ApplicationHostClient::didEnterBackground() {
    if (!closing_) {
        application_.applicationDidEnterBackground();
    }
    // Defaults are saved on every move to the background, even while closing.
    DefaultsStore::synchronizeStandard();
}

void ApplicationHostClient::willEnterForeground() {
    if (!closing_) {
        application_.applicationWillEnterForeground();
    }
}

void ApplicationHostClient::closeRequested() {
    // Repeated close requests are ignored, so the terminate notification is posted once.
    if (closing_) {
        return;
    }
    closing_ = true;
    postApplicationNotification(audio::kApplicationWillTerminate);
    if (Director* director = Director::getInstanceIfCreated()) {
        director->end();
        // While the frame driver runs, it is left to carry out the end; otherwise purgeDirector
        // runs the director's main loop here to do it.
        if (!DirectorCaller::sharedDirectorCaller()->isRunning()) {
            purgeDirector();
        }
    }
}

} // namespace engine
