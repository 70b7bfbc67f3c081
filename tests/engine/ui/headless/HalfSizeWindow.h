#pragma once
// The window tests' stage: an application run headless on a hidden window of half the design
// size (one window pixel is two design points), on the virtual clock, with frames captured and
// kept as PNG files, and pixels read at design points.

#include "engine/foundation/Color.h"
#include "engine/platform/Device.h"
#include "host/window/AppHost.h"
#include "host/window/DeviceSettings.h"
#include "tests/support/HeadlessWindow.h"

#include <gtest/gtest.h>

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
        host::deviceSettings().idiom = host::DeviceIdiom::PHONE;
        host::deviceSettings().screenScale = 1.0f;
        engine::Device::resetCachedDPI();
        ASSERT_TRUE(window_.open(application, kWindowWidth, kWindowHeight));
        appHost = &window_.host();
    }

    void TearDown() override {
        window_.close();
        engine::Device::resetCachedDPI();
    }

    /// Draws one more frame and keeps it, writing it as "ui/<name>" for a person to look at.
    host::FramePixels captureFrame(const std::string& name) {
        const host::FramePixels frame = window_.nextFrame();
        testsupport::HeadlessWindow::keep(frame, "ui/" + name);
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
    host::AppHost* appHost = nullptr;

private:
    testsupport::HeadlessWindow window_;  // after the application, which it must not outlive
};

} // namespace windowtest
