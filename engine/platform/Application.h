#pragma once
// Application: the process's one application object. The game derives its delegate from it;
// the platform's start-up code finds it through `getInstance`, and it bridges the game's
// life-cycle hooks, the frame driver and the small device queries.

#include "engine/platform/ApplicationProtocol.h"

namespace engine {

/// Constructing an instance registers it; destroying it unregisters it. Main thread only.
///
/// The three life-cycle hooks default to doing nothing (and a launch that starts nothing) so
/// that a test may derive a fake that records only what it needs; the game overrides all three.
class Application : public ApplicationProtocol {
public:
    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The registered instance, or null when none exists.
    static Application* getInstance();

    /// Calls `applicationDidFinishLaunching`, and starts the frame driver when it returned true.
    /// Always 0.
    int run();

    bool applicationDidFinishLaunching() override { return false; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    /// Hands the interval to the frame driver, which restarts at that rate.
    void setAnimationInterval(double seconds) override;
    /// The first preferred language of the device, by its language code; ENGLISH for any code
    /// not in the table. Read anew on every call.
    LanguageType getCurrentLanguage() override;
    /// The preferred language's code, at most two letters (a longer code is cut).
    const char* getCurrentLanguageCode() override;
    /// OS_IPAD on the pad idiom, otherwise OS_IPHONE.
    Platform getTargetPlatform() override;
    /// Opens http and https addresses in the browser; false for anything else.
    bool openURL(const std::string& url) override;

    /// Called after a rotation with the surface's size in pixels; nothing to do here.
    virtual void applicationScreenSizeChanged(int /*widthPixels*/, int /*heightPixels*/) {}
};

/// The language of a language code, by the device's table ("ko" -> KOREAN); ENGLISH when the
/// code is not in it. Exact and case-sensitive.
LanguageType languageTypeForCode(const std::string& languageCode);

} // namespace engine
