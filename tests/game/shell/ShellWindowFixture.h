#pragma once
// A hidden 1024 x 768 window on the virtual clock running a test screen (a stand-in for any
// screen that opens the shop), with a fresh data folder, frames read back and kept as PNG files
// under the test home's "frames" folder, and taps at design points through the window's input.

#include "engine/foundation/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationHostClient.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PlatformOverlay.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game/shell/CloudDataManager.h"
#include "game/shell/CloudKeyTable.h"
#include "game/shell/InAppPurchase.h"
#include "game/shell/PlatformServices.h"
#include "host/services/StoreSettings.h"
#include "host/window/AppHost.h"
#include "host/window/DeviceSettings.h"
#include "tests/support/ScopedDataFolder.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace shelltest {

constexpr int kWindowWidthPixels = 1024;
constexpr int kWindowHeightPixels = 768;
// Design points per window pixel: 1280 x 960 fitted to the window's width.
constexpr float kDesignPerPixel = 1280.0f / kWindowWidthPixels;

// The tag of a test screen's layer.
constexpr int kScreenLayerTag = 28;

/// A screen of one colour with a white title, its layer the node the shop opens over.
inline engine::Scene* testScreen(const engine::Color3B& colour, const std::string& title) {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(colour));
    layer->setTag(kScreenLayerTag);
    scene->addChild(layer);
    if (engine::Label* label = engine::Label::createWithBMFont("font/qorvafont.fnt", title)) {
        label->setPosition(engine::Vec2(640, 900));
        layer->addChild(label);
    }
    return scene;
}

/// The layer of the running test screen.
inline engine::Node* runningScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr ? scene->getChildByTag(kScreenLayerTag) : nullptr;
}

class TestScreenApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(1280, 960, engine::ResolutionPolicy::FIXED_WIDTH);
        director->setAnimationInterval(1.0 / 60);
        director->runWithScene(testScreen(engine::Color3B(40, 110, 70), "TEST SCREEN"));
        return true;
    }
};

class ShellWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::deviceSettings().windowWidthPixels = kWindowWidthPixels;
        host::deviceSettings().windowHeightPixels = kWindowHeightPixels;
        host::deviceSettings().preferredLanguage = "en";
        dropServices();
        host::AppHostOptions options;
        options.visible = false;
        options.virtualClock = true;
        appHost = host::AppHost::create(std::make_unique<engine::ApplicationHostClient>(application), options);
        ASSERT_NE(appHost, nullptr) << "no headless OpenGL ES context";
        appHost->launch();
        appHost->stepRefreshes(1);
    }

    void TearDown() override {
        dropServices();
        appHost.reset();
        host::deviceSettings() = savedSettings;
    }

    static void dropServices() {
        InAppPurchase::purgeSharedInAppPurchase();
        CloudDataManager::purgeSharedInstance();
        PlatformServices::close();
        CloudKeyTable::getInstance()->setDone(0);
    }

    /// The next frame drawn.
    host::FramePixels nextFrame() {
        host::FramePixels frame;
        appHost->captureNextFrame();
        for (int refresh = 0; refresh < 60 && !appHost->takeCapturedFrame(frame); ++refresh) {
            appHost->captureNextFrame();
            appHost->stepRefreshes(1);
        }
        EXPECT_EQ(frame.width, kWindowWidthPixels);
        return frame;
    }

    /// Writes the frame where a person can look at it.
    static void keep(const host::FramePixels& frame, const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(TURNKICK_TEST_HOME) / "frames";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(host::writeFramePNG(frame, (folder / name).string()));
    }

    struct Rgb {
        int r, g, b;
    };
    /// The frame's pixel at a design point.
    static Rgb at(const host::FramePixels& frame, const engine::Vec2& design) {
        const int x = static_cast<int>(std::floor(design.x / kDesignPerPixel));
        const int y = kWindowHeightPixels - 1 - static_cast<int>(std::floor(design.y / kDesignPerPixel));
        const std::uint8_t* p = frame.at(x, y);
        return Rgb{p[0], p[1], p[2]};
    }

    /// Taps the window at a design point, then lets one refresh handle it.
    void tap(const engine::Vec2& design) {
        const int x = static_cast<int>(design.x / kDesignPerPixel);
        const int y = kWindowHeightPixels - static_cast<int>(design.y / kDesignPerPixel);
        appHost->injector().mouseDown(x, y);
        appHost->injector().mouseUp(x, y);
        appHost->stepRefreshes(1);
    }

    /// The centre of a node in design points.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    const host::DeviceSettings savedSettings = host::deviceSettings();
    testsupport::ScopedDataFolder dataFolder;
    testsupport::ScopedEnv noStoreOverride{host::kStoreSettingVariable, std::nullopt};
    TestScreenApplication application;
    std::unique_ptr<host::AppHost> appHost;
};

} // namespace shelltest
