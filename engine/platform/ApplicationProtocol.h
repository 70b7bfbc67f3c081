#pragma once
// ApplicationProtocol: what the platform asks of the application: the game's life-cycle hooks
// and the device queries the application object answers.

#include "engine/platform/LanguageType.h"

#include <string>

namespace engine {

class ApplicationProtocol {
public:
    /// The two kinds of device the platform reports.
    enum class Platform : int {
        OS_IPHONE = 4,
        OS_IPAD = 5,
    };

    /// Destroys the script-engine holder, then the autorelease-pool manager: the application is
    /// the last engine object of the process.
    virtual ~ApplicationProtocol();

    // The game's life cycle.

    /// Called once by `Application::run`: the game sets up its view, design resolution and
    /// first scene. False means it could not start, and no frames are driven.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    /// Seconds between frames; the director sets it when its animation starts.
    virtual void setAnimationInterval(double seconds) = 0;
    /// Where the game stores its surface's bits (`GLView::setGLContextAttrs`); nothing here.
    virtual void initGLContextAttrs() {}

    // Device queries.

    virtual LanguageType getCurrentLanguage() = 0;
    /// The preferred language's code ("en", "ko"); the text stays valid until the next call.
    virtual const char* getCurrentLanguageCode() = 0;
    virtual Platform getTargetPlatform() = 0;
    /// Asks the system to open a web address; whether it did.
    virtual bool openURL(const std::string& url) = 0;
};

} // namespace engine
