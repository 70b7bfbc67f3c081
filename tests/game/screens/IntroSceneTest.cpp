// The intro: the runners on the screen's per-frame update, the music by the sound setting, the
// localised title, the tap's fade to the title, and its frame.

#include "engine/rendering/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/screens/IntroScene.h"
#include "game/screens/TitleScene.h"
#include "game/shell/SoundFiles.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Opens IntroScene in the screen harness and reads which of a runner's own pictures its sprite
// shows.
class IntroSceneTest : public screentest::ScreenHarness {
protected:
    IntroScene* openIntro() { return openScreen<IntroScene>(&IntroScene::createScene); }

    /// The picture number 1..6 runner `index` shows, 0 when it is none of its own.
    static int runnerPicture(const IntroScene* intro, int index) {
        // Compares texture pointers with the cache's entries, so a picture that is not in the
        // cache never matches; runner index 0 uses the ttch2 names.
        engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
        for (int picture = 1; picture <= 6; ++picture) {
            const std::string name = "title/ttch" + std::to_string(index + 2) + "_" + std::to_string(picture) + ".png";
            if (intro->runners[index]->getTexture() == cache->getTextureForKey(name)) {
                return picture;
            }
        }
        return 0;
    }
};

TEST_F(IntroSceneTest, TheRunnersDriftDashAndShowOnlyTheirOddPictures) {
    IntroScene* intro = openIntro();
    ASSERT_NE(intro, nullptr);
    std::set<int> shown;
    // Steps until 75 counter steps have passed, checking on every frame that each sprite's x is
    // the x its runner state holds.
    while (intro->frameCounter < 75 * kIntroCounterStep) {
        stepFrame();
        for (int index = 0; index < 3; ++index) {
            shown.insert(runnerPicture(intro, index));
            EXPECT_EQ(intro->runners[index]->getPositionX(), intro->runnerStates[index].x);
        }
    }
    EXPECT_EQ(intro->runnerStates[2].state, RunnerState::DRIFTING) << "75 calls";
    stepFrame();
    // Runner 2 drifts 952 − 876 = 76 calls, so the dash starts on the 76th and the sprite stands
    // exactly at 876.
    EXPECT_EQ(intro->runnerStates[2].state, RunnerState::DASHING) << "runner 2 dashes from the 76th call";
    EXPECT_EQ(intro->runners[2]->getPositionX(), 876.0f);
    for (int frames = 0; frames < 120; ++frames) {
        stepFrame();
        for (int index = 0; index < 3; ++index) {
            shown.insert(runnerPicture(intro, index));
        }
    }
    // A 0 from runnerPicture would join the set, so this also requires every runner to show one of
    // its own pictures on every checked frame.
    EXPECT_EQ(shown, (std::set<int>{1, 3, 5}));
}

TEST_F(IntroSceneTest, TheMenuMusicStartsOnlyWithTheSoundOn) {
    for (bool sound : {true, false}) {
        GameDataManager::getInstance()->setSoundOn(sound);
        // Cleared before opening so that only the calls this intro makes are counted.
        audio.calls.clear();
        ASSERT_NE(openIntro(), nullptr);
        const std::vector<audiotest::AudioCall> music = audio.callsOf("playBackgroundMusic");
        ASSERT_EQ(music.size(), sound ? 1u : 0u) << sound;
        if (sound) {
            EXPECT_EQ(music[0].file, SoundFiles::kBgm1);
            EXPECT_TRUE(music[0].loop);
        }
    }
}

TEST_F(IntroSceneTest, TheTitlePictureFollowsTheLanguage) {
    struct Case {
        const char* language;
        const char* picture;
    };
    for (const Case& c : {Case{"ko", "png_kor/title/tt_title.png"}, Case{"ja", "png_jpn/title/tt_title.png"},
                          Case{"de", "title/tt_title.png"}}) {
        setLanguage(c.language);
        // From an empty screen, so that no screen leaving empties the cache after the intro is built.
        openScreen<engine::Scene>(&engine::Scene::create);
        IntroScene* intro = openIntro();
        ASSERT_NE(intro, nullptr);
        bool found = false;
        // Passes if any sprite on the picture layer holds the cached texture for the expected
        // path.
        for (engine::Node* child : intro->layerPicture->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            found = found || (sprite != nullptr &&
                              sprite->getTexture() ==
                                  engine::Director::getInstance()->getTextureCache()->getTextureForKey(c.picture));
        }
        EXPECT_TRUE(found) << c.language;
    }
}

TEST_F(IntroSceneTest, ATapFadesToTheTitleInASecond) {
    IntroScene* intro = openIntro();
    ASSERT_NE(intro, nullptr);
    stepFrames(30);
    keepFrame("intro.png");
    tap(engine::Vec2(200, 700));
    // Starts at 1 and rises after each stepped frame, so it ends one above the frames stepped
    // before TitleScene runs; the 120 cap makes a transition that never finishes fail the upper
    // bound.
    int frames = 1;
    for (; frames < 120 && !runs<TitleScene>(); ++frames) {
        stepFrame();
    }
    // A second of fading, and the frames in which the transition switches the scenes.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 64);
}

} // namespace
