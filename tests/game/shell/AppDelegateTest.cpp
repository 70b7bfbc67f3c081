// The game's application object launched as the program launches it: the surface, design space
// and frame rate it sets up, the first screen it runs (or the one named for the runner), and what
// the trip to the background and back, and the window's focus, do to it, through runner scripts.

#include "game/shell/AppDelegate.h"

#include "engine/foundation/Director.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/GLView.h"
#include "game/shell/GameSharing.h"
#include "game/shell/LogoScene.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/SoundFiles.h"
#include "host/gl/GLContext.h"
#include "host/services/CloudKeyValueStore.h"
#include "host/window/HeadlessRunner.h"
#include "tests/game/shell/AppDelegateFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using shelltest::AppDelegateTest;

TEST_F(AppDelegateTest, LaunchesTheLogoScreenOnTheGamesSurfaceDesignSpaceAndFrameRate) {
    launch();
    engine::Director* director = engine::Director::getInstance();
    const host::GLBufferBits& bits = window->context().getBufferBits();
    EXPECT_EQ(bits.alpha, 8);
    EXPECT_GE(bits.depth, 24);
    EXPECT_EQ(bits.stencil, 8);
    // The 640 x 480 window shows the whole 1280 x 960 design space.
    EXPECT_EQ(director->getOpenGLView()->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_WIDTH);
    EXPECT_TRUE(director->getVisibleSize().equals(engine::Size(1280, 960)));
    EXPECT_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_NE(runningLayer<LogoScene>(), nullptr);
    EXPECT_EQ(window.framesDuring(60), 60u);
}

TEST_F(AppDelegateTest, TheLaunchSynchronisesTheCloudStoreSoWhatAnotherDeviceSavedIsSeen) {
    host::CloudKeyValueStore& cloud = PlatformServices::cloudStore();
    host::CloudKeyValueStore otherDevice(cloud.path());
    otherDevice.setDouble("Gold", 137.5);
    ASSERT_TRUE(otherDevice.synchronize());
    ASSERT_EQ(cloud.getDouble("Gold"), 0.0);
    launch();
    EXPECT_EQ(cloud.getDouble("Gold"), 137.5);
}

TEST_F(AppDelegateTest, TheRunnersStartNameChoosesTheFirstScreenAndAnUnknownOneFallsBackToTheLogo) {
    struct Case {
        const char* name;
        bool intro;
        std::size_t complaints;
    };
    for (const Case& c : {Case{"intro", true, 0}, Case{"logo", false, 0}, Case{"nowhere", false, 1}}) {
        SCOPED_TRACE(c.name);
        application.setStartScreen(c.name);
        {
            testsupport::CapturedLog log;
            launch();
            EXPECT_EQ(log.linesContaining("no start screen"), c.complaints);
        }
        EXPECT_EQ(showsTheIntro(), c.intro);
        EXPECT_EQ(runningLayer<LogoScene>() != nullptr, !c.intro);
        window.close();
    }
}

TEST_F(AppDelegateTest, AStartPastTheLogoSetsUpWhatTheLogoAndTheIntroSetUpOnTheUsualRoad) {
    for (const char* screen : {"intro", "title", "hub", "match"}) {
        SCOPED_TRACE(screen);
        const testsupport::ScopedDataFolder firstStart;
        GameSharing::reset();
        audio.calls.clear();
        application.setStartScreen(screen);
        launch();
        // The logo's: the first-run values, the music and the effects preloaded.
        EXPECT_TRUE(firstStart.onDisk("isStart").asBool());
        EXPECT_TRUE(firstStart.onDisk("SOUND").asBool());
        EXPECT_EQ(audio.callsOf("preloadBackgroundMusic").size(), 2u);
        EXPECT_EQ(audio.callsOf("preloadEffect").size(), 17u);
        // The intro's: the menu music, and Game Center with its identifiers.
        const std::vector<audiotest::AudioCall> music = audio.callsOf("playBackgroundMusic");
        ASSERT_FALSE(music.empty());
        EXPECT_EQ(music.front().file, SoundFiles::kBgm1);
        EXPECT_EQ(GameSharing::getLeaderboardCount(), 4);
        EXPECT_EQ(GameSharing::getAchievementCount(), 17);
        window.close();
        PlatformServices::close();
    }
}

/// Runs the script's frames on the launched program; the frames it drew.
std::uint32_t runScript(testsupport::HeadlessWindow& window, const std::string& script, int frames) {
    host::HeadlessRun run;
    run.frames = frames;
    std::string error;
    EXPECT_TRUE(host::parseRunnerScript(script, run.events, error)) << error;
    const std::uint32_t before = engine::Director::getInstance()->getTotalFrames();
    EXPECT_EQ(host::runHeadless(window.host(), run), 0);
    return engine::Director::getInstance()->getTotalFrames() - before;
}

TEST_F(AppDelegateTest, TheBackgroundStopsFramesAndMarksTheHomeButtonAndTheForegroundReloadsTheFigures) {
    launch();
    // Losing and regaining the focus changes nothing.
    EXPECT_EQ(runScript(window, "2 focus-lost\n5 focus-gained\n", 10), 10u);
    EXPECT_EQ(data.onDisk("HomeButton").getType(), engine::Value::Type::NONE);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());

    ASSERT_EQ(CharTextureManager::getInstance()->getTexture(CharSheet::BODY, CharPose::IDLE, 1), nullptr);
    EXPECT_EQ(runScript(window, "1 background\n", 30), 0u);
    EXPECT_EQ(data.onDisk("HomeButton").asInt(), 1);
    EXPECT_EQ(CharTextureManager::getInstance()->getTexture(CharSheet::BODY, CharPose::IDLE, 1), nullptr);

    EXPECT_EQ(runScript(window, "1 foreground\n", 10), 10u);
    for (int sheet = 0; sheet < kCharSheetCount; ++sheet) {
        EXPECT_NE(CharTextureManager::getInstance()->getTexture(static_cast<CharSheet>(sheet), CharPose::IDLE, 1),
                  nullptr)
            << "sheet " << sheet;
    }
}

} // namespace
