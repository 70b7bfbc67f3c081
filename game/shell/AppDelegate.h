#pragma once
// AppDelegate: the game's application object, one static instance for the process. It chooses
// the GL surface, sets the design resolution and the frame rate, runs the first screen, and
// answers the trip to the background and back.
//
// Losing or regaining the focus and the program's end change nothing here: every value is on
// disk already, and music and effects are left as they are.

#include "engine/platform/Application.h"

#include <string>

class AppDelegate : public engine::Application {
public:
    /// The design space: 1280 points wide, the height following the window's shape.
    static constexpr float kDesignWidth = 1280.0f;
    static constexpr float kDesignHeight = 960.0f;

    /// The screen the launch runs instead of the logo screen: a name of StartScreens; empty for
    /// the usual start. Set before the launch.
    void setStartScreen(const std::string& name) { startScreen_ = name; }

    /// 8 bits each of red, green, blue and alpha, 24 of depth and 8 of stencil.
    void initGLContextAttrs() override;
    /// Makes a GL view when the director has none, sets 1280 x 960 fitted by width and 60
    /// frames a second, and runs the first screen. False (logged) only when no view or no first
    /// screen can be made.
    bool applicationDidFinishLaunching() override;
    /// Stops the frames and marks "HomeButton", which the match reads to pause itself.
    void applicationDidEnterBackground() override;
    /// Restarts the frames and reloads the figure pictures that the texture cache lost.
    void applicationWillEnterForeground() override;

private:
    std::string startScreen_;
};
