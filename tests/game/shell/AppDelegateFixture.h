#pragma once
// The game's application launched as the program launches it, headless: a fresh data folder, the
// audio facade's recording stand-in, a seeded random source, a hidden 640 x 480 window (one pixel
// is two design points) and frames of exactly a 60th of a second, as the headless runner has them.

#include "engine/foundation/Director.h"
#include "engine/foundation/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "game/match/CharTextureManager.h"
#include "game/screens/IntroScene.h"
#include "game/shell/AppDelegate.h"
#include "game/shell/InAppPurchase.h"
#include "game/shell/PlatformServices.h"
#include "tests/engine/audio/RecordingAudioEngine.h"
#include "tests/support/HeadlessWindow.h"
#include "tests/support/ScopedDataFolder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace shelltest {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr std::uint32_t kSeed = 20240601;

class AppDelegateTest : public ::testing::Test {
protected:
    void TearDown() override {
        window.close();
        CharTextureManager::destroyInstance();
        closeServices();
    }

    /// The store client and the services go, as at the program's end; before the services, which
    /// the client unregisters from.
    static void closeServices() {
        InAppPurchase::purgeSharedInAppPurchase();
        PlatformServices::close();
    }

    /// Launches; the first frame (the first screen switched in) is drawn.
    void launch() {
        engine::getRandomEngine().seed(kSeed);
        ASSERT_TRUE(window.open(application, kWindowWidth, kWindowHeight));
        engine::Director::getInstance()->setFixedDeltaTime(1.0f / 60);
    }

    /// Runs the frames up to `seconds` after the launch (60 a second; the launch drew frame 1).
    void runUntil(double seconds) {
        const auto target = static_cast<std::uint64_t>(seconds * 60 + 0.5);
        if (target > window->getRefreshCount()) {
            window->stepRefreshes(static_cast<int>(target - window->getRefreshCount()));
        }
    }

    static engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

    /// The running scene's first child of the type; null when it has none (or no scene runs).
    template <class Layer>
    static Layer* runningLayer() {
        engine::Scene* scene = runningScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<Layer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    /// Whether the intro runs, its transition over.
    static bool showsTheIntro() {
        return dynamic_cast<engine::TransitionScene*>(runningScene()) == nullptr && runningLayer<IntroScene>() != nullptr;
    }

    testsupport::ScopedDataFolder data;
    audiotest::RecordingAudioEngine audio;
    AppDelegate application;
    testsupport::HeadlessWindow window;  // after the application, which it must not outlive
};

} // namespace shelltest
