// The league choice screen: the buttons' round texts and locks, where a press counts, the one
// accepted choice and where it leads, league 0's opponent, and back with the shop open.

#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "game/screens/FormationScene.h"
#include "game/screens/LeagueScene.h"
#include "game/screens/MatchScene.h"
#include "game/shell/InAppManager.h"
#include "game/shell/ScrollMenu.h"
#include "engine/ui/ScrollView.h"
#include "tests/game/screens/FrameRegions.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

// Each test opens the screen from a prepared save, so the buttons are built from the unlock level,
// victory count and player index written just before creation.
class LeagueSceneTest : public screentest::ScreenHarness {
protected:
    LeagueScene* openLeagues(int unlockLeague, int victory = 0, int playerIndex = 10) {
        saveInt(SaveKeys::kUnlockLeague, unlockLeague);
        saveInt(SaveKeys::kVictory, victory);
        saveInt(SaveKeys::kPlayerIndex, playerIndex);
        return openScreen<LeagueScene>(&LeagueScene::createScene);
    }
    // Reads the stored value directly from UserDefault, to see what the scene wrote rather than
    // what it holds in memory.
    static int readInt(const SaveKey& key) { return engine::UserDefault::getInstance()->getIntegerForKey(key.name()); }
};

TEST_F(LeagueSceneTest, ButtonsShowTheirRoundAndLockTheLeaguesNotYetOpen) {
    struct Case {
        int unlock;
        int victory;
        std::array<const char*, 9> texts; // nullptr: locked, text hidden
    };
    const Case cases[] = {
        {0, 0, {"-", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {9, 0, {"1st", "1st", "1st", "1st", "1st", "1st", "1st", "1st", "1st"}},
        {4, 2, {"1st", "1st", "1st", "1st", "4", nullptr, nullptr, nullptr, nullptr}},
        {1, 3, {"1st", "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        LeagueScene* screen = openLeagues(c.unlock, c.victory);
        ASSERT_NE(screen, nullptr);
        // A locked league must have both its button disabled and its round label hidden; the text
        // is compared only for open leagues.
        for (int league = 0; league < LeagueScene::kLeagueCount; ++league) {
            const bool open = c.texts[league] != nullptr;
            EXPECT_EQ(screen->leagueItems[league]->isEnabled(), open) << c.unlock << " league " << league;
            EXPECT_EQ(screen->roundLabels[league]->isVisible(), open) << c.unlock << " league " << league;
            if (open) {
                EXPECT_EQ(screen->roundLabels[league]->getString(), c.texts[league]) << c.unlock;
            }
        }
    }
    // The ninth button starts at x 2464 of the 2800-point row.
    EXPECT_FLOAT_EQ(running<LeagueScene>()->leagueItems[8]->getPositionX(), 2464);
}

TEST_F(LeagueSceneTest, EachRoundTextHasTheSlotUnderTheLeaguesName) {
    for (const char* language : {"ko", "ja", "en"}) {
        setLanguage(language);
        // Leagues 0..7 won ("1st"), league 8 in its final ("2nd").
        LeagueScene* screen = openLeagues(8, 5);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->roundLabels[8]->getString(), "2nd");
        // With every round label hidden, the captured frame shows only the button pictures inside
        // each label's rectangle.
        for (engine::Label* label : screen->roundLabels) {
            label->setVisible(false);
        }
        // The row seen from its left end and from its right end.
        const float hiddenWidth = screen->scrollView->getContainer()->getContentSize().width - matchtest::kDesignWidth;
        for (const float offset : {0.0f, -hiddenWidth}) {
            screen->scrollView->setContentOffset(Vec2(offset, 0));
            stepFrame();
            const host::FramePixels pixels = frame();
            for (int league = 0; league < LeagueScene::kLeagueCount; ++league) {
                const engine::Label* label = screen->roundLabels[league];
                const float left = label->convertToWorldSpace(Vec2::ZERO).x;
                const float right = label->convertToWorldSpace(Vec2(label->getContentSize().width, 0)).x;
                // A label cut by a screen edge is skipped, because part of its rectangle lies
                // outside the captured frame.
                if (left < 0 || right > matchtest::kDesignWidth) {
                    continue;
                }
                // With the labels hidden, each row of the label's rectangle must stay within a
                // spread of 6. A larger spread is reported as the button's picture showing through
                // under the round text.
                EXPECT_LE(screentest::rowSpread(pixels, screentest::frameRectOf(label)), 6)
                    << language << ": the button's picture shows under league " << league << "'s round text";
            }
        }
    }
}

TEST_F(LeagueSceneTest, ALockedLeagueShowsItsLockPicture) {
    LeagueScene* screen = openLeagues(0);
    ASSERT_NE(screen, nullptr);
    // Two frames are stepped before capture, so the pictures are drawn when the pixels are read.
    stepFrames(2);
    const host::FramePixels pixels = frame();
    keepFrame("league-choice.png");
    // The second button (locked) and the first (open), both on screen.
    EXPECT_TRUE(showsTexel(pixels, "ui/b_league2_lock.png", screen->leagueItems[1]->getPosition(), 2, 20, 68, 12));
    EXPECT_TRUE(showsTexel(pixels, "ui/b_league1.png", screen->leagueItems[0]->getPosition(), 2, 20, 68, 12));
}

TEST_F(LeagueSceneTest, OnlyAPressInTheBottomBandThatStaysPutChoosesALeague) {
    LeagueScene* screen = openLeagues(9);
    ASSERT_NE(screen, nullptr);
    engine::MenuItemSprite* first = screen->leagueItems[0];
    const Vec2 bottom = first->getPosition();
    // Presses count in the lowest 544 points only, the whole width of the screen.
    const engine::Rect clip = screen->leagueMenu->getClipRect();
    EXPECT_TRUE(clip.equals(engine::Rect(0, 0, 1280, LeagueScene::kPressBandHeight)));
    // The tap lands 4 points above the press band, at the first button's x plus 100, so it falls
    // outside the clip rect and must not choose.
    tap(Vec2(bottom.x + 100, LeagueScene::kPressBandHeight + 4));
    stepFrames(2);
    EXPECT_FALSE(screen->leagueChosen);

    // A drag of 21 points scrolls without pressing.
    const Vec2 inside = bottom + Vec2(100, 60);
    touchBegan(1, inside);
    touchMoved(1, inside + Vec2(21, 0));
    touchEnded(1, inside + Vec2(21, 0));
    stepFrames(2);
    // The drag leaves the scene in place; a press would have replaced it.
    ASSERT_TRUE(runs<LeagueScene>());
    EXPECT_FALSE(screen->leagueChosen);

    // The choice replaces the scene within the tap's frame: keep the screen alive to ask it.
    screen->retain();
    tap(centreOf(first));
    EXPECT_TRUE(screen->leagueChosen);
    // Balances the retain once the flag has been read.
    screen->release();
}

TEST_F(LeagueSceneTest, TheFirstChoiceIsFinalAndLeadsOn) {
    LeagueScene* screen = openLeagues(9);
    ASSERT_NE(screen, nullptr);
    // Only the first call is accepted: the save keeps league 3, whose opponent count is 14, and
    // the second call changes nothing.
    screen->onLeagueSelected(3);
    screen->onLeagueSelected(5); // in the same frame, before the scene changes
    EXPECT_EQ(readInt(SaveKeys::kSelectLeague), 3);
    EXPECT_EQ(readInt(SaveKeys::kEnemyNum), 14);
    stepFrames(2);
    // League 3 leads to a match; league 0, below, leads to the formation screen instead.
    EXPECT_TRUE(runs<MatchScene>());

    screen = openLeagues(9);
    ASSERT_NE(screen, nullptr);
    screen->onLeagueSelected(0);
    stepFrames(2);
    EXPECT_TRUE(runs<FormationScene>());
}

TEST_F(LeagueSceneTest, League0MeetsTheOtherOfTeams6And7) {
    for (const auto& [own, opponent] : {std::pair{6, 7}, std::pair{7, 6}}) {
        for (int visit = 0; visit < 8; ++visit) {
            // The screen is reopened with the player's team as the player index, eight times per
            // team, so that several random draws are checked.
            LeagueScene* screen = openLeagues(0, 0, own);
            ASSERT_NE(screen, nullptr);
            screen->onLeagueSelected(0);
            EXPECT_EQ(readInt(SaveKeys::kEnemyType), opponent);
            // The formation is checked only against the upper bound 5 of the range 0..5 that the
            // choice tests expect.
            EXPECT_LE(readInt(SaveKeys::kEnemyFormation), 5);
            stepFrames(1);
        }
    }
}

TEST_F(LeagueSceneTest, BackWithTheShopOpenClosesOnlyTheShop) {
    LeagueScene* screen = openLeagues(2);
    ASSERT_NE(screen, nullptr);
    // The shop sits on top of the league screen. The first back press must close only the shop
    // (closed flag 1) and leave the same scene running; the second press leaves the scene.
    InAppManager::getInstance()->showShop(screen, ScreenFrame::kShopZOrder, InAppManager::kGoldTab);
    pressBackKey();
    stepFrames(2);
    EXPECT_EQ(InAppManager::getInstance()->getClosedFlag(), 1);
    ASSERT_EQ(running<LeagueScene>(), screen);
    pressBackKey();
    stepFrames(2);
    EXPECT_FALSE(runs<LeagueScene>());
}

} // namespace
