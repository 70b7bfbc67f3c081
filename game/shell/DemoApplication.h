#pragma once
// DemoApplication: the program's application delegate until the game's own exists: it asks for
// the game's surface and design resolution and runs the demo screens at 60 frames a second,
// stopping frames in the background as the game will.

#include "engine/platform/Application.h"

#include <string>

class DemoApplication : public engine::Application {
public:
    /// The game's design space: 1280 points wide, the height following the window's shape.
    static constexpr float kDesignWidth = 1280.0f;
    static constexpr float kDesignHeight = 960.0f;

    /// 8/8/8/8 colour, 24-bit depth, 8-bit stencil.
    void initGLContextAttrs() override;
    /// The screen the launch runs instead of the title (a name of StartScreens); empty for the
    /// title. Set before the launch.
    void setStartScreen(const std::string& name) { startScreen_ = name; }

    /// Sets the design resolution and the frame rate and runs the first screen; false when the
    /// scene cannot be built.
    bool applicationDidFinishLaunching() override;
    /// Stops drawing frames.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string startScreen_;
};
