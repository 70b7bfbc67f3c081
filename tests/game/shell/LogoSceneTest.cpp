// The logo screen in the launched program: what it asks the audio facade to preload, the screen
// it hands over to and when, the texture cache it leaves behind, and a start without its logo.
// The frames themselves and the first-run values on disk are checked on the program (ProgramTest).

#include "game/shell/LogoScene.h"
#include "game/shell/SoundFiles.h"

#include "engine/foundation/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/TransitionScene.h"
#include "tests/game/shell/AppDelegateFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using audiotest::AudioCall;
using shelltest::AppDelegateTest;

engine::Texture2D* cachedPicture(const std::string& name) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
    return engine::Director::getInstance()->getTextureCache()->getTextureForKey(path);
}

TEST_F(AppDelegateTest, EveryStartPreloadsTwoMusicFilesThenSeventeenEffectsInOrder) {
    const std::vector<AudioCall> expected = {
        {"preloadBackgroundMusic", "sound/bgm1.mp3"}, {"preloadBackgroundMusic", "sound/bgm2.mp3"},
        {"preloadEffect", "sound/boo1.wav"},          {"preloadEffect", "sound/boo2.wav"},
        {"preloadEffect", "sound/bound.WAV"},         {"preloadEffect", "sound/button1.wav"},
        {"preloadEffect", "sound/button2.wav"},       {"preloadEffect", "sound/cheer1.wav"},
        {"preloadEffect", "sound/cheer2.wav"},        {"preloadEffect", "sound/crash.wav"},
        {"preloadEffect", "sound/end.wav"},           {"preloadEffect", "sound/goal.WAV"},
        {"preloadEffect", "sound/hit.wav"},           {"preloadEffect", "sound/kick1.WAV"},
        {"preloadEffect", "sound/kick2.WAV"},         {"preloadEffect", "sound/scream1.wav"},
        {"preloadEffect", "sound/scream2.wav"},       {"preloadEffect", "sound/scream3.wav"},
        {"preloadEffect", "sound/whistle.WAV"},
    };
    launch();
    EXPECT_EQ(audio.calls, expected) << "the first start";
    // A later start (the first-run values are there) preloads the same again.
    window.close();
    audio.calls.clear();
    launch();
    EXPECT_EQ(audio.calls, expected) << "a later start";
    // Every name is a generated resource, so none of them preloads nothing.
    for (const AudioCall& call : expected) {
        EXPECT_FALSE(engine::FileUtils::getInstance()->fullPathForFilename(call.file).empty()) << call.file;
    }
}

TEST_F(AppDelegateTest, ATouchDuringTheLogoChangesNothingAndTheIntroFollowsTheFadeAtFourSeconds) {
    launch();
    ASSERT_TRUE(runningLayer<LogoScene>() != nullptr);
    EXPECT_NE(cachedPicture("title/logo.png"), nullptr);
    EXPECT_NE(cachedPicture("ui/present.png"), nullptr);
    runUntil(0.5);
    window->injector().mouseDown(320, 240);
    runUntil(0.6);
    window->injector().mouseUp(320, 240);
    runUntil(3.9);
    EXPECT_TRUE(runningLayer<LogoScene>() != nullptr);

    runUntil(4.1);
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(runningScene()), nullptr) << "the fade has begun";
    runUntil(5.2);
    EXPECT_TRUE(showsTheIntro());
    // The logo screen left with every texture it had.
    EXPECT_EQ(cachedPicture("title/logo.png"), nullptr);
    EXPECT_EQ(cachedPicture("ui/present.png"), nullptr);
    // The logo plays no music; the intro starts the menu music (the first run turns sound on).
    const std::vector<audiotest::AudioCall> music = audio.callsOf("playBackgroundMusic");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, SoundFiles::kBgm1);
    EXPECT_TRUE(music[0].loop);
}

TEST_F(AppDelegateTest, AMissingLogoIsLoggedOnceAndTheSequenceStillReachesTheIntro) {
    engine::ValueMap lookup;
    lookup["title/logo.png"] = engine::Value("title/no-such-logo.png");
    engine::FileUtils::getInstance()->setFilenameLookupDictionary(lookup);
    {
        testsupport::CapturedLog log;
        launch();
        EXPECT_EQ(log.linesContaining("title/logo.png"), 1u) << log.text();
    }
    engine::FileUtils::getInstance()->setFilenameLookupDictionary(engine::ValueMap());
    EXPECT_TRUE(runningLayer<LogoScene>() != nullptr);
    runUntil(5.2);
    EXPECT_TRUE(showsTheIntro());
}

} // namespace
