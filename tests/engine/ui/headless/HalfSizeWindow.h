#pragma once
// The window tests' stage: an application run headless on a hidden window of half the design
// size (one window pixel is two design points), on the virtual clock, with frames captured and
// kept as PNG files, and pixels read at design points.

#include "engine/foundation/Color.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "host/window/AppHost.h"
#include "host/window/DeviceSettings.h"
#include "tests/engine/ui/FrameFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace windowtest {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr float kPointsPerPixel = 2.0f;

/// Launches `Application` (an engine application) on a phone's settings at scale 1; the first
/// frame is drawn by the end of `SetUp`.
template <class Application>
class HalfSizeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::deviceSettings().windowWidthPixels = kWindowWidth;
        host::deviceSettings().windowHeightPixels = kWindowHeight;
        host::deviceSettings().idiom = host::DeviceIdiom::PHONE;
        host::deviceSettings().screenScale = 1.0f;
        engine::Device::resetCachedDPI();
        host::AppHostOptions options;
        options.visible = false;
        options.virtualClock = true;
        appHost = host::AppHost::create(application, options);
        ASSERT_NE(appHost, nullptr) << "no headless OpenGL ES context";
        appHost->launch();
        appHost->stepRefreshes(1);
    }

    void TearDown() override {
        appHost.reset();
        engine::GLView::setGLContextAttrs(savedAttrs_);
        host::deviceSettings() = saved_;
        engine::Device::resetCachedDPI();
    }

    /// Draws one more frame and keeps it, writing it as `name` for a person to look at.
    host::FramePixels captureFrame(const std::string& name) {
        appHost->captureNextFrame();
        appHost->stepRefreshes(1);
        host::FramePixels frame;
        EXPECT_TRUE(appHost->takeCapturedFrame(frame)) << name;
        EXPECT_TRUE(host::writeFramePNG(frame, uitest::framePath(name)));
        return frame;
    }

    /// The colour at a design point (origin bottom left).
    static engine::Color3B colourAt(const host::FramePixels& frame, engine::Vec2 point) {
        const int x = static_cast<int>(point.x / kPointsPerPixel);
        const int y = kWindowHeight - 1 - static_cast<int>(point.y / kPointsPerPixel);
        const std::uint8_t* p = frame.at(x, y);
        return engine::Color3B(p[0], p[1], p[2]);
    }

    Application application;
    std::unique_ptr<host::AppHost> appHost;

private:
    const host::DeviceSettings saved_ = host::deviceSettings();
    const engine::GLContextAttrs savedAttrs_ = engine::GLView::getGLContextAttrs();
};

} // namespace windowtest
