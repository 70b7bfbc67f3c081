#pragma once
// The program's whole platform stack, headless: a plain scene's application on a hidden window
// of the given size, frames on the virtual clock.

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "host/window/AppHost.h"
#include "tests/support/HeadlessWindow.h"
#include "tests/support/SceneApplication.h"

#include <gtest/gtest.h>

namespace windowtest {

/// Registers the listener with the director's dispatcher ahead of the scene's own.
template <class Listener>
void listen(Listener* listener) {
    listener->setFixedPriority(1);
    listener->setRegistered(true);
    listener->setPaused(false);
    engine::Director::getInstance()->getEventDispatcher()->addEventListener(listener);
}

/// A scene of one dark colour.
inline engine::Scene* plainScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(20, 40, 60, 255)));
    return scene;
}

class AppHostTest : public ::testing::Test {
protected:
    /// Opens and launches; the first frame is drawn.
    void open(int widthPixels, int heightPixels) {
        ASSERT_TRUE(window.open(application, widthPixels, heightPixels));
        appHost = &window.host();
    }

    /// Frames the director drew during `refreshes` refreshes.
    std::uint32_t framesDuring(int refreshes) { return window.framesDuring(refreshes); }

    /// The scene the application launches with.
    virtual engine::Scene* firstScene() { return plainScene(); }

    testsupport::SceneApplication application{[this] { return firstScene(); }};
    testsupport::HeadlessWindow window;  // after the application, which it must not outlive
    host::AppHost* appHost = nullptr;
};

} // namespace windowtest
