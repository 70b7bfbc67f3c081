// The career hub: the team, tier and prices it shows, the highest tier and the team-power score,
// the start button's roads, the end of a career, the month banner, the back key, bad saved
// looks, round trips to the title, and its frame.

#include "game/match/CharTextureManager.h"
#include "game/screens/EndingScene.h"
#include "game/screens/FormationScene.h"
#include "game/screens/LeagueScene.h"
#include "game/screens/MatchScene.h"
#include "game/screens/OpeningScene.h"
#include "game/screens/TitleScene.h"
#include "tests/game/screens/HubFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace hubtest {
namespace {

using engine::Vec2;

// The tier comes from the stat total. The gold price of the normal trainings doubles with each
// normal purchase, and the zell price of the special ones doubles with each special purchase.
TEST_F(HubTest, TheHubShowsTheTierAndPricesOfTheStatTotalAndTheCounts) {
    struct Case {
        int pow, speed, stamina;
        int normalBought, specialBought;
        int tier, goldPrice, zellPrice;
    };
    // Worked row: a total of 260 with 2 normal and 5 special purchases costs 300 × 2² = 1200 gold
    // and 1 × 2⁵ = 32 zell. The tier 10 row pays 40000 after 3 purchases, a base of 5000 × 8, and
    // the last row stops at INT_MAX.
    const Case cases[] = {
        {100, 80, 80, 0, 0, 1, 300, 1},       // 260
        {100, 80, 80, 1, 1, 1, 600, 2},
        {100, 80, 80, 2, 5, 1, 1200, 32},
        {100, 81, 80, 0, 0, 2, 500, 1},       // 261
        {112, 112, 112, 0, 0, 7, 2500, 1},    // 336
        {127, 127, 127, 3, 0, 10, 40000, 1},  // 381
        {100, 80, 80, 30, 0, 1, INT_MAX, 1},  // 300 x 2^30 is past the int range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pow + c.speed + c.stamina << " with " << c.normalBought << "/"
                                        << c.specialBought << " bought");
        setStats(c.pow, c.speed, c.stamina);
        saveInt(SaveKeys::kBuyCount, c.normalBought);
        saveInt(SaveKeys::kBuyCount2, c.specialBought);
        // Cleared so that the check below sees only the reports made by this opening.
        scores.clear();
        ASSERT_NE(openHub(), nullptr);
        // The tier is shown in the label and also written to the save.
        EXPECT_EQ(hub->tierLabel->getString(), "Tier " + std::to_string(c.tier));
        EXPECT_EQ(savedInt(SaveKeys::kTier), c.tier);
        EXPECT_EQ(trainingButtonPrice(1), std::to_string(c.goldPrice));
        EXPECT_EQ(trainingButtonPrice(4), std::to_string(c.zellPrice));
        // Each opening makes exactly one score report, carrying the stat total with a second value
        // of 2.
        EXPECT_EQ(scores, (std::vector<matchtest::ScoreReport>{{c.pow + c.speed + c.stamina, 2}}))
            << "one team-power score per tier look-up";
    }
}

TEST_F(HubTest, TheHighestTierEverReachedNeverGoesDown) {
    struct Case {
        int before;
        int pow;
        int after;
    };
    // The highest tier is the larger of the stored value and the current tier. 100+90+80 = 270 is
    // tier 2, so 7 stays 7 and 0 rises to 2. 190+90+80 = 360 is tier 8, which lifts 7 to 8.
    for (const Case& c : {Case{7, 100, 7}, Case{7, 190, 8}, Case{0, 100, 2}}) {
        GameDataManager::getInstance()->setExMaxTier(c.before);
        setStats(c.pow, 90, 80);
        ASSERT_NE(openHub(), nullptr);
        EXPECT_EQ(GameDataManager::getInstance()->getExMaxTier(), c.after) << c.before << " then tier " << hub->tier;
    }
}

TEST_F(HubTest, TheStartButtonSavesTheTeamAndGoesWhereTheLeagueStands) {
    struct Case {
        const char* what;
        bool inLeague;
        int league;
        int victories;
        int ownSlotLast; // whether the last slot of the draw holds the own team
        bool (*opens)();
        int enemyType; // -1: not written
    };
    // Routes: outside a league the press opens the league screen. League 0, and the final (3
    // victories) of leagues 4 or 5, open the formation screen. Every other league and victory
    // count goes straight to the match. Only the final rows copy an opponent's type and formation.
    const Case cases[] = {
        {"no league", false, 5, 3, 0, [] { return runs<LeagueScene>(); }, -1},
        {"the single match", true, 0, 0, 0, [] { return runs<FormationScene>(); }, -1},
        {"final of league 5, opponent last", true, 5, 3, 0, [] { return runs<FormationScene>(); }, 40},
        {"final of league 5, own team last", true, 5, 3, 1, [] { return runs<FormationScene>(); }, 39},
        {"final of league 4", true, 4, 3, 0, [] { return runs<FormationScene>(); }, 40},
        {"league 5 before its final", true, 5, 2, 0, [] { return runs<MatchScene>(); }, -1},
        {"league 6's final", true, 6, 4, 0, [] { return runs<MatchScene>(); }, -1},
        {"league 1", true, 1, 1, 0, [] { return runs<MatchScene>(); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saveBool(SaveKeys::kIsLeague, c.inLeague);
        saveInt(SaveKeys::kSelectLeague, c.league);
        saveInt(SaveKeys::kVictory, c.victories);
        // The draw has 8 entries and the own team is index 12. When the last slot holds 12, the
        // final takes the opponent from slot 7 (type 39, formation 9) instead of slot 8 (type 40,
        // formation 3).
        saveInt(SaveKeys::kEnemyNum, 8);
        saveInt(SaveKeys::kPlayerIndex, 12);
        saveInt(SaveKeys::kMatchEnemyType, 7, 39);
        saveInt(SaveKeys::kMatchEnemyFormation, 7, 9);
        saveInt(SaveKeys::kMatchEnemyType, 8, c.ownSlotLast ? 12 : 40);
        saveInt(SaveKeys::kMatchEnemyFormation, 8, 3);
        // -1 and 0 are sentinels, so the checks can tell whether the press wrote these keys at
        // all.
        saveInt(SaveKeys::kEnemyType, -1);
        saveInt(SaveKeys::kPow, 0);
        setStats(100, 90, 80);
        ASSERT_NE(openHub(), nullptr);
        hub->pow = 123; // as a training leaves it, in the screen only
        // The press acts at once; the scene changes at the next frame.
        touchBegan(1, centreOf(hub->startButton));
        // The press is made through touch events rather than tap(), so the state can be checked
        // before any frame runs.
        touchEnded(1, centreOf(hub->startButton));
        EXPECT_EQ(hub->popupState, ManagerScene::LEAVING);
        hub->onGameStart(); // a second press while the scene is replaced
        stepFrames(2);
        // The single button sound and the saved POW show that the extra press neither played again
        // nor changed what was saved.
        EXPECT_TRUE(c.opens());
        EXPECT_EQ(savedInt(SaveKeys::kEnemyType), c.enemyType);
        if (c.enemyType >= 0) {
            EXPECT_EQ(savedInt(SaveKeys::kEnemyFormation), c.ownSlotLast ? 9 : 3);
        }
        // The press saves the screen's 123, not the 100 in the store.
        EXPECT_EQ(savedInt(SaveKeys::kPow), 123);
        EXPECT_EQ(effectsOf(SoundFiles::kButton1), 1);
        // Cleared so that the next case's sound count starts from zero.
        audio.calls.clear();
    }
}

TEST_F(HubTest, AFinishedCareerEndsATenthOfASecondAfterTheHubIsBuilt) {
    struct Case {
        int unlockLeague;
        int date;
        bool (*opens)();
        int eventType;
        int retireType; // -1: not written
    };
    // League 9 ends in the ending scene with event type 4 even in month 12, so the win check runs
    // before the date check. League 3 at month 12 or later retires to the opening scene with event
    // type 2 and retire type 2.
    const Case cases[] = {
        {9, 12, [] { return runs<EndingScene>(); }, 4, -1}, // the win check comes first
        {9, 5, [] { return runs<EndingScene>(); }, 4, -1},
        {3, 12, [] { return runs<OpeningScene>(); }, 2, 2},
        {3, 15, [] { return runs<OpeningScene>(); }, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "UnlockLeague " << c.unlockLeague << ", Date " << c.date);
        saveInt(SaveKeys::kUnlockLeague, c.unlockLeague);
        saveInt(SaveKeys::kDate, c.date);
        // MonthCheck 0 and the buy counts are set so the reset of the career, and the month flag
        // being set, are visible afterwards.
        saveInt(SaveKeys::kMonthCheck, 0);
        saveInt(SaveKeys::kRetireType, -1);
        saveBool(SaveKeys::kIsLeague, true);
        saveInt(SaveKeys::kBuyCount, 3);
        saveInt(SaveKeys::kBuyCount2, 2);
        ASSERT_NE(openHub(), nullptr);
        // The month flag is set when the hub is built, even for a career that is about to end.
        EXPECT_EQ(savedInt(SaveKeys::kMonthCheck), 1);
        if (c.date >= 12) {
            EXPECT_EQ(monthBanners(), 0) << "no banner for the month that ends the season";
        }
        // Still the hub after 5 frames, replaced by 8, so the change lands at frame 6 to 8, about
        // 0.1 s in.
        stepFrames(5);
        EXPECT_TRUE(runs<ManagerScene>()) << "not before 0.1 s";
        stepFrames(3);
        EXPECT_TRUE(c.opens());
        // Ending a career clears the continue and league flags, the league unlocks, the date and
        // both buy counts.
        EXPECT_FALSE(savedBool(SaveKeys::kIsContinue));
        EXPECT_FALSE(savedBool(SaveKeys::kIsLeague));
        EXPECT_EQ(savedInt(SaveKeys::kUnlockLeague), 0);
        EXPECT_EQ(savedInt(SaveKeys::kDate), 0);
        EXPECT_EQ(savedInt(SaveKeys::kBuyCount), 0);
        EXPECT_EQ(savedInt(SaveKeys::kBuyCount2), 0);
        EXPECT_EQ(savedInt(SaveKeys::kEventType), c.eventType);
        EXPECT_EQ(savedInt(SaveKeys::kRetireType), c.retireType);
    }
}

TEST_F(HubTest, TheMonthBannerShowsTheMonthThatBeginsOnceAMonth) {
    setLanguage("ja");
    // Date 3 shows month4.png, the month that begins next. The Japanese language picks the png_jpn
    // folder.
    saveInt(SaveKeys::kDate, 3);
    saveInt(SaveKeys::kMonthCheck, 0);
    ASSERT_NE(openHub(), nullptr);
    EXPECT_EQ(savedInt(SaveKeys::kMonthCheck), 1);
    ASSERT_EQ(monthBanners(), 1);
    EXPECT_TRUE(shows(monthPicture(), "png_jpn/month/month4.png"));
    stepFrames(90);
    EXPECT_EQ(monthBanners(), 0) << "gone after a second";

    // The second opening finds MonthCheck already 1 from the first one, so no banner is shown.
    ASSERT_NE(openHub(), nullptr);
    EXPECT_EQ(monthBanners(), 0) << "MonthCheck is set";
}

TEST_F(HubTest, TheBackKeySavesAndLeavesForTheTitleUnlessAPopUpOrTheShopIsUp) {
    ASSERT_NE(openHub(), nullptr);
    // The gold plus button opens the shop, whose closed flag reads 0 while it is open.
    tap(centreOf(hub->frame.bar().goldPlus));
    ASSERT_EQ(InAppManager::getInstance()->getClosedFlag(), 0);
    pressBackKey();
    EXPECT_EQ(InAppManager::getInstance()->getClosedFlag(), 1);
    EXPECT_TRUE(runs<ManagerScene>()) << "the shop alone closes";

    // The state is forced straight to the result, so no real training is needed. The back key is
    // then ignored, and the shop button does not reopen the shop, which leaves the flag at 1.
    hub->popupState = ManagerScene::TRAINING_RESULT;
    pressBackKey();
    stepFrames(1);
    EXPECT_TRUE(runs<ManagerScene>()) << "ignored during the result and the ceremony";
    tap(centreOf(hub->frame.bar().goldPlus));
    EXPECT_EQ(InAppManager::getInstance()->getClosedFlag(), 1) << "no shop over a pop-up";

    hub->popupState = ManagerScene::MAIN_VIEW;
    // The stamina is set on the screen only. Reading 77 from the save shows that the back key
    // writes the screen's stats before going to the title.
    hub->stamina = 77;
    pressBackKey();
    stepFrames(1);
    EXPECT_TRUE(runs<TitleScene>());
    EXPECT_EQ(savedInt(SaveKeys::kStamina), 77);
}

TEST_F(HubTest, BadSavedLooksAreLoggedAndClampedAndTheHubOpens) {
    // Hair type 0 is raised to 1, 900 is lowered to 70, and a colour of -3 becomes 0. Each one is
    // logged under its key name.
    GameDataManager::getInstance()->setHair(0, 0, 10, 10, 10);
    GameDataManager::getInstance()->setHair(1, 900, 10, 10, 10);
    saveFloat(SaveKeys::kMyColor.name(1, 0), -3.0f);
    testsupport::CapturedLog log;
    ASSERT_NE(openHub(), nullptr);
    EXPECT_EQ(hub->hairTypes[0], 1);
    EXPECT_EQ(hub->hairTypes[1], 70);
    EXPECT_EQ(hub->myColor[1][0], 0.0f);
    EXPECT_GE(log.linesContaining("HairType0"), 1u) << log.text();
    EXPECT_GE(log.linesContaining("HairType1"), 1u);
    EXPECT_GE(log.linesContaining("MyColor10"), 1u);
    // Only the hub's copy is clamped, while the stored bad value stays as it was.
    EXPECT_EQ(GameDataManager::getInstance()->getHair(1, kHairPartType), 900) << "nothing stored is rewritten";
    // Two frames let the hub run and draw with the clamped values.
    stepFrames(2);
}

TEST_F(HubTest, RoundTripsToTheTitleKeepOnlyTheRunningScreensPicturesAndTheirLoops) {
    saveBool(SaveKeys::kIsTitleTuto, true);
    std::vector<int> actionsOnTheHub;
    std::vector<std::size_t> cachedOnTheTitle;
    for (int trip = 0; trip < 10; ++trip) {
        ASSERT_NE(openHub(), nullptr);
        stepFrames(2);
        // The number of running actions is recorded once per visit. The first visit must equal the
        // tenth, so no loop from an earlier visit survives.
        actionsOnTheHub.push_back(runningActions());
        tap(centreOf(hub->mainButton));
        stepFrames(1);
        TitleScene* title = running<TitleScene>();
        ASSERT_NE(title, nullptr);
        const std::vector<std::string> cached = cachedTextures();
        // A character or table picture still cached on the title means the hub's pictures were not
        // released.
        for (const std::string& picture : cached) {
            EXPECT_TRUE(picture.find("char/") == std::string::npos && picture.find("table.png") == std::string::npos)
                << picture << " is the hub's, not the title's";
        }
        cachedOnTheTitle.push_back(cached.size());
        tap(centreOf(title->campaignButton));
        stepFrames(1);
        hub = running<ManagerScene>();
        ASSERT_NE(hub, nullptr);
    }
    EXPECT_EQ(actionsOnTheHub.front(), actionsOnTheHub.back()) << "no loop of an earlier visit runs on";
    // The title's cache size must be the same on the first trip and the tenth.
    EXPECT_EQ(cachedOnTheTitle.front(), cachedOnTheTitle.back());
    stepFrames(2);
    const host::FramePixels pixels = frame();
    EXPECT_TRUE(showsShirtColour(pixels, 0)) << "the figures still draw after ten visits";
}

TEST_F(HubTest, TheHubsFiguresWearTheTeamsShirtColour) {
    ASSERT_NE(openHub(), nullptr);
    stepFrames(2);
    const host::FramePixels pixels = frame();
    keepFrame("hub.png");
    // All three figures are checked for the shirt colour in the same captured frame.
    for (int figure = 0; figure < 3; ++figure) {
        EXPECT_TRUE(showsShirtColour(pixels, figure)) << figure;
    }
    // These values come from the fixture's default save.
    EXPECT_EQ(hub->nameLabel->getString(), "Seoul");
    EXPECT_EQ(hub->teamLabel->getString(), "Kickers");
    EXPECT_EQ(hub->powLabel->getString(), "PW 100");
    EXPECT_EQ(hub->frame.bar().month->getString(), "Apr.");
    // The retire button is hidden in the default state.
    EXPECT_FALSE(hub->retireButton->isVisible());
}

} // namespace
} // namespace hubtest
