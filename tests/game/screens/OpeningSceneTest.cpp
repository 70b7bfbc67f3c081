// The story screen on a headless director: the taps each story takes and where it leads, the
// bubbles' pop and the taps ignored meanwhile, the season count, and whose looks the figures wear.

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/match/MatchFormulas.h"
#include "game/screens/OpeningScene.h"
#include "game/screens/SelectScene.h"
#include "game/screens/TitleScene.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>

namespace {

using engine::Vec2;

/// Frames a bubble takes to pop up and show its line (0.15 s), with a frame to spare.
constexpr int kPopFrames = 10;
// A point with no button under it; each tap there advances the story.
const Vec2 kAnywhere(640, 300);

class OpeningSceneTest : public screentest::ScreenHarness {
protected:
    // The story shown is picked by the saved event type, written before the screen is built.
    OpeningScene* openStory(int story) {
        saveInt(SaveKeys::kEventType, story);
        return openScreen<OpeningScene>(&OpeningScene::createScene);
    }

    /// Taps and waits for the line to show.
    void tapAndWait() {
        // A tap starts the bubble's pop. Waiting kPopFrames lets the line appear, so the next tap
        // is not ignored.
        tap(kAnywhere);
        stepFrames(kPopFrames);
    }

    /// The players 0..10 with their own hair picture and tint, and skin values 20 + 10 x player.
    static void saveTeamLooks() {
        GameDataManager* data = GameDataManager::getInstance();
        for (int player = 0; player <= 10; ++player) {
            // Hair type goes in first, then the red, green and blue tint values.
            data->setHair(player, player + 1, 10 * player + 5, 200 - 10 * player, 7 * player);
            data->setSkinColor(player, 20.0f + 10.0f * static_cast<float>(player));
        }
    }

    static engine::Color3B hairTint(int player) {
        GameDataManager* data = GameDataManager::getInstance();
        return engine::Color3B(data->getHair(player, kHairPartRed), data->getHair(player, kHairPartGreen),
                               data->getHair(player, kHairPartBlue));
    }
};

TEST_F(OpeningSceneTest, EachStoryTakesATapPerLineAndOneMoreToLeave) {
    struct Case {
        int story;
        int lines;
        bool toTitle;
    };
    // Story 0 has 8 lines, story 1 has 5 and story 2 has 6. Only story 2 leads to the title; the
    // others go to the select screen.
    for (const Case& c : {Case{0, 8, false}, Case{1, 5, false}, Case{2, 6, true}}) {
        OpeningScene* screen = openStory(c.story);
        ASSERT_NE(screen, nullptr);
        for (int line = 0; line < c.lines; ++line) {
            tapAndWait();
        }
        // Each line takes two steps, one for the pop and one for showing the line. So n lines end
        // at step 2n.
        ASSERT_EQ(screen->step(), 2 * c.lines) << "story " << c.story;
        EXPECT_TRUE(runs<OpeningScene>());
        // Lines alternate between labels 0 and 1, starting at 0. The last line, at index lines −
        // 1, lands on label 1 when the line count is even.
        EXPECT_EQ(screen->line(c.lines % 2 == 0 ? 1 : 0)->getString(),
                  GameContent::storyLine(c.story, c.lines - 1, kLanguageOther));
        tap(kAnywhere);
        EXPECT_EQ(runs<TitleScene>(), c.toTitle) << "story " << c.story;
        EXPECT_EQ(runs<SelectScene>(), !c.toTitle) << "story " << c.story;
    }
}

TEST_F(OpeningSceneTest, ABubblePopsUpForAFifthOfASecondAndTapsMeanwhileAreIgnored) {
    OpeningScene* screen = openStory(1);
    ASSERT_NE(screen, nullptr);
    // The first line's text is set before any tap, but its bubble starts invisible.
    EXPECT_EQ(screen->bubble(0)->getOpacity(), 0);
    EXPECT_EQ(screen->line(0)->getString(), GameContent::storyLine(1, 0, kLanguageOther));

    tap(kAnywhere);
    EXPECT_EQ(screen->step(), 1);
    EXPECT_EQ(screen->bubble(0)->getOpacity(), 255);
    // During the pop the bubble is fully opaque while its line is still hidden.
    EXPECT_EQ(screen->line(0)->getOpacity(), 0) << "the line waits for the pop";
    tap(kAnywhere);
    tap(kAnywhere);
    EXPECT_EQ(screen->step(), 1) << "taps during the pop are ignored";
    stepFrames(kPopFrames);
    EXPECT_EQ(screen->step(), 2);
    EXPECT_EQ(screen->line(0)->getOpacity(), 255);
    // Once the pop has ended, the step moves to 2, the line shows and the bubble rests at scale 2.
    EXPECT_FLOAT_EQ(screen->bubble(0)->getScale(), 2.0f);

    // Only the speaker's bubble shows: A's on the left now, B's on the right after the next tap.
    const Vec2 onlyA(100, 700);
    const Vec2 onlyB(1200, 700);
    const auto isWhite = [](const std::array<std::uint8_t, 4>& p) { return p[0] > 250 && p[1] > 250 && p[2] > 250; };
    host::FramePixels shown = frame();
    EXPECT_TRUE(isWhite(pixelAt(shown, onlyA)));
    EXPECT_FALSE(isWhite(pixelAt(shown, onlyB)));
    tapAndWait();
    shown = frame();
    EXPECT_FALSE(isWhite(pixelAt(shown, onlyA)));
    EXPECT_TRUE(isWhite(pixelAt(shown, onlyB)));
    // On the next tap, label 0 hides while label 1 takes the second line in B's bubble.
    EXPECT_EQ(screen->line(0)->getOpacity(), 0);
    EXPECT_EQ(screen->line(1)->getString(), GameContent::storyLine(1, 1, kLanguageOther));
}

TEST_F(OpeningSceneTest, TheSeasonsEndCountsOneSeasonEachTimeItIsBuilt) {
    EXPECT_EQ(GameDataManager::getInstance()->getYearEnd(), 0);
    // Only story 2 adds one to the season count. It does so when the screen is built, before any
    // tap.
    ASSERT_NE(openStory(2), nullptr);
    EXPECT_EQ(GameDataManager::getInstance()->getYearEnd(), 1) << "before any tap";
    // The first season's end records achievement 0.
    EXPECT_EQ(achievements, std::vector<int>{0});
    ASSERT_NE(openStory(2), nullptr);
    EXPECT_EQ(GameDataManager::getInstance()->getYearEnd(), 2);
    ASSERT_NE(openStory(1), nullptr);
    EXPECT_EQ(GameDataManager::getInstance()->getYearEnd(), 2) << "only the season's end counts";

    GameDataManager::getInstance()->setYearEnd(INT_MAX);
    ASSERT_NE(openStory(2), nullptr);
    // A count already at INT_MAX stays there instead of wrapping.
    EXPECT_EQ(GameDataManager::getInstance()->getYearEnd(), INT_MAX) << "an edited count stops at the top";
}

TEST_F(OpeningSceneTest, TheLaterStoriesShowTheTwoTopScorersInTheTeamsColours) {
    saveTeamLooks();
    saveFloat(SaveKeys::kMyColor.name(1, 0), 1.0f);
    saveFloat(SaveKeys::kMyColor.name(1, 1), 0.5f);
    saveInt(SaveKeys::kStripe1, 1);
    struct Case {
        int goals[3]; // players 0..2; the rest score nothing
        int speakerA;
        int speakerB;
    };
    // The speakers are the two top scorers, with ties going to the higher player index. With no
    // goals at all, that gives players 10 and 9. For {4, 7, 7} it gives 2 then 1, and for {6, 0,
    // 9} it gives 2 then 0.
    for (const Case& c : {Case{{0, 0, 0}, 10, 9}, Case{{4, 7, 7}, 2, 1}, Case{{6, 0, 9}, 2, 0}}) {
        for (int player = 0; player < 3; ++player) {
            GameDataManager::getInstance()->setGoalCount(player, c.goals[player]);
        }
        for (int story : {1, 2}) {
            OpeningScene* screen = openStory(story);
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->figure(0).hair->getColor(), hairTint(c.speakerA)) << story;
            EXPECT_EQ(screen->figure(1).hair->getColor(), hairTint(c.speakerB)) << story;
            EXPECT_EQ(screen->figure(0).body->getColor(),
                      skinToneFromSlider(GameDataManager::getInstance()->getSkinColor(c.speakerA)));
            // MyColor(1,0) = 1 gives 255, MyColor(1,1) = 0.5 gives 127, and the unset MyColor(1,2)
            // gives 0.
            EXPECT_EQ(screen->figure(1).shirt->getColor(), engine::Color3B(255, 127, 0));
            EXPECT_TRUE(screen->figure(0).body->isFlippedX());
            EXPECT_FALSE(screen->figure(1).body->isFlippedX());
        }
    }
}

TEST_F(OpeningSceneTest, TheFirstOpeningDressesPlayersZeroAndOneAnewOnEveryVisit) {
    saveTeamLooks();
    OpeningScene* first = openStory(0);
    ASSERT_NE(first, nullptr);
    const engine::Color3B shirts[2] = {first->figure(0).shirt->getColor(), first->figure(1).shirt->getColor()};
    const engine::Color3B trunks = first->figure(0).trunks->getColor();
    OpeningScene* second = openStory(0);
    ASSERT_NE(second, nullptr);
    // Shirts and trunks are drawn at random on each visit. The check passes as long as at least
    // one of the three colours changed.
    EXPECT_FALSE(second->figure(0).shirt->getColor() == shirts[0] && second->figure(1).shirt->getColor() == shirts[1] &&
                 second->figure(0).trunks->getColor() == trunks);
    for (int player = 0; player < 2; ++player) {
        // Hair and skin still come from players 0 and 1, whatever the clothes.
        EXPECT_EQ(second->figure(player).hair->getColor(), hairTint(player));
        EXPECT_EQ(second->figure(player).body->getColor(),
                  skinToneFromSlider(GameDataManager::getInstance()->getSkinColor(player)));
    }
}

TEST_F(OpeningSceneTest, TheStoriesInEachLanguage) {
    saveTeamLooks();
    for (const char* language : {"en", "ko", "ja"}) {
        setLanguage(language);
        for (int story : {0, 2}) {
            ASSERT_NE(openStory(story), nullptr);
            tapAndWait();
            keepFrame("story" + std::to_string(story) + "_" + language + "_line1.png");
            tapAndWait();
            tapAndWait();
            tapAndWait();
            keepFrame("story" + std::to_string(story) + "_" + language + "_line4.png");
        }
    }
}

} // namespace
