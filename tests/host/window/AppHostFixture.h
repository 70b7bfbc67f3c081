#pragma once
// The program's whole platform stack, headless: the test scene's application on a hidden window
// of the given size, frames on the virtual clock.

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "game/shell/DemoApplication.h"
#include "host/window/AppHost.h"
#include "host/window/DeviceSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace windowtest {

/// Registers the listener with the director's dispatcher ahead of the scene's own.
template <class Listener>
void listen(Listener* listener) {
    listener->setFixedPriority(1);
    listener->setRegistered(true);
    listener->setPaused(false);
    engine::Director::getInstance()->getEventDispatcher()->addEventListener(listener);
}

class AppHostTest : public ::testing::Test {
protected:
    /// Opens and launches; the first frame is drawn.
    void open(int widthPixels, int heightPixels) {
        host::deviceSettings().windowWidthPixels = widthPixels;
        host::deviceSettings().windowHeightPixels = heightPixels;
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
        host::deviceSettings() = saved;
    }

    /// Frames the director drew during `refreshes` refreshes.
    std::uint32_t framesDuring(int refreshes) {
        const std::uint32_t before = engine::Director::getInstance()->getTotalFrames();
        appHost->stepRefreshes(refreshes);
        return engine::Director::getInstance()->getTotalFrames() - before;
    }

    const host::DeviceSettings saved = host::deviceSettings();
    DemoApplication application;
    std::unique_ptr<host::AppHost> appHost;
};

} // namespace windowtest
