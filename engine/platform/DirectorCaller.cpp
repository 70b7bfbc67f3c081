/*
 * Keeps one process-wide frame driver. Its display link is registered on the main run loop and
 * calls `doCaller` on each firing. The driver holds the link only weakly, so the run loop owns it.
 * Every interval change stops the link and registers a new one carrying the new interval.
 */
#include "engine/platform/DirectorCaller.h"

#include "engine/foundation/Director.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/GLView.h"
#include "host/gl/GLContext.h"
#include "host/window/DisplayLink.h"
#include "host/window/RunLoop.h"

#include <cmath>

namespace engine {

namespace {
DirectorCaller* sharedCaller = nullptr;
} // namespace

DirectorCaller* DirectorCaller::sharedDirectorCaller() {
    if (sharedCaller == nullptr) {
        sharedCaller = new DirectorCaller();
    }
    return sharedCaller;
}

void DirectorCaller::destroy() {
    if (sharedCaller == nullptr) {
        return;
    }
    // The shared pointer is cleared before deleting, so a call made while the destructor stops the
    // link cannot reach or delete the dying instance.
    DirectorCaller* caller = sharedCaller;
    sharedCaller = nullptr;
    delete caller;
}

DirectorCaller::~DirectorCaller() {
    stopMainLoop();
}

void DirectorCaller::startMainLoop() {
    stopMainLoop();
    // The callback captures `this`, which stays valid because the destructor invalidates the link
    // before the object goes away.
    std::shared_ptr<host::DisplayLink> link = host::DisplayLink::create([this] { doCaller(); });
    link->setFrameInterval(interval_);
    link->addToRunLoop(host::RunLoop::main());
    displayLink_ = link;
}

void DirectorCaller::stopMainLoop() {
    if (std::shared_ptr<host::DisplayLink> link = displayLink_.lock()) {
        link->invalidate();
    }
    displayLink_.reset();
}

bool DirectorCaller::isRunning() const {
    const std::shared_ptr<host::DisplayLink> link = displayLink_.lock();
    return link != nullptr && link->isRegistered();
}

void DirectorCaller::setAnimationInterval(double seconds) {
    stopMainLoop();
    interval_ = static_cast<int>(std::trunc(seconds * kRefreshesPerSecond));
    startMainLoop();
}

void DirectorCaller::doCaller() {
    Director* director = Director::getInstance();
    if (GLView* view = director->getOpenGLView()) {
        if (EAGLView* platformView = view->getEAGLView()) {
            // The context is made current before each pass, because the pass draws with whatever
            // GL context is current.
            platformView->context()->makeCurrent();
        }
    }
    director->mainLoop();
}

} // namespace engine
