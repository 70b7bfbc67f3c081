#pragma once
// The program's whole platform stack headless, for the tests that need a window: an application
// launched on a hidden window with frames on the virtual clock, frames captured and kept as PNG
// files for a person to look at, and the device settings and surface attributes that the test
// or the application changed put back at the end.

#include "engine/foundation/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationHostClient.h"
#include "engine/platform/GLView.h"
#include "host/gl/FrameCapture.h"
#include "host/window/AppHost.h"
#include "host/window/DeviceSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

class HeadlessWindow {
public:
    HeadlessWindow() = default;
    ~HeadlessWindow() {
        close();
        host::deviceSettings() = savedSettings_;
        engine::GLView::setGLContextAttrs(savedAttrs_);
    }
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    /// Opens a hidden window of the size (the other device settings as the test left them),
    /// launches the application and runs one refresh, which draws its first frame. False, with
    /// a test failure, when there is no headless OpenGL ES context.
    bool open(engine::Application& application, int widthPixels, int heightPixels) {
        host::deviceSettings().windowWidthPixels = widthPixels;
        host::deviceSettings().windowHeightPixels = heightPixels;
        host::AppHostOptions options;
        options.visible = false;
        options.virtualClock = true;
        appHost_ = host::AppHost::create(std::make_unique<engine::ApplicationHostClient>(application), options);
        if (appHost_ == nullptr) {
            ADD_FAILURE() << "no headless OpenGL ES context";
            return false;
        }
        appHost_->launch();
        appHost_->stepRefreshes(1);
        return true;
    }
    /// Ends the director and closes the window; nothing when it is closed.
    void close() { appHost_.reset(); }
    bool isOpen() const { return appHost_ != nullptr; }

    host::AppHost& host() { return *appHost_; }
    host::AppHost* operator->() { return appHost_.get(); }

    /// Frames the director drew during `refreshes` refreshes.
    std::uint32_t framesDuring(int refreshes) {
        const std::uint32_t before = engine::Director::getInstance()->getTotalFrames();
        appHost_->stepRefreshes(refreshes);
        return engine::Director::getInstance()->getTotalFrames() - before;
    }

    /// The next frame drawn, stepping up to a second of refreshes for it; empty, with a test
    /// failure, when none is drawn.
    host::FramePixels nextFrame() {
        host::FramePixels frame;
        for (int refresh = 0; refresh < 60; ++refresh) {
            appHost_->captureNextFrame();
            appHost_->stepRefreshes(1);
            if (appHost_->takeCapturedFrame(frame)) {
                return frame;
            }
        }
        ADD_FAILURE() << "no frame was drawn for a second";
        return frame;
    }

    /// Writes the frame as `name` (which may hold folders) under the test home's "frames"
    /// folder, made when missing.
    static void keep(const host::FramePixels& frame, const std::string& name) {
        const std::filesystem::path path = std::filesystem::path(TURNKICK_TEST_HOME) / "frames" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(host::writeFramePNG(frame, path.string())) << path;
    }

private:
    const host::DeviceSettings savedSettings_ = host::deviceSettings();
    const engine::GLContextAttrs savedAttrs_ = engine::GLView::getGLContextAttrs();
    std::unique_ptr<host::AppHost> appHost_;
};

} // namespace testsupport
