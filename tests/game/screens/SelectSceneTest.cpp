// The team selection on a headless director: the tier counter and its arrows, the exhibition
// locks and their pop-up, the campaign start with its PVP registration and report, the two
// exhibition modes, the bar and the back key.

#include "engine/foundation/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/screens/FormationScene.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/SelectScene.h"
#include "game/screens/SelectionPaging.h"
#include "game/screens/TitleScene.h"
#include "game/shell/InAppManager.h"
#include "game/shell/SoundFiles.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using PickState = SelectScene::PickState;

// The UserDefault instance behind saveInt and saveBool. The tests read the keys the screen writes
// through it.
engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

class SelectSceneTest : public screentest::ScreenHarness {
protected:
    void TearDown() override {
        // The missing-mark test redirects a picture name through this dictionary. An empty map
        // restores normal lookups for later tests.
        engine::FileUtils::getInstance()->setFilenameLookupDictionary(engine::ValueMap());
        ScreenHarness::TearDown();
    }

    SelectScene* openSelection(MatchMode mode, int exMaxTier = 8) {
        // Both values are saved before the scene is created, because the screen reads its mode and
        // its locks as it is built. The default best tier 8 leaves every exhibition card open.
        saveInt(SaveKeys::kSelectType, static_cast<int>(mode));
        saveInt(SaveKeys::kExMaxTier, exMaxTier);
        return openScreen<SelectScene>(&SelectScene::createScene);
    }

    /// Scrolls the view so that card `team` is in sight (the counter follows), then taps it.
    void tapCard(SelectScene* screen, int team) {
        // Negative x offsets move the view toward later cards. The counter follows this offset,
        // and in the campaign the shown tier at the pick decides some stored values, as the
        // open-leagues test shows.
        screen->cardView()->setContentOffset(Vec2(-team * SelectScene::kCardWidth, 0));
        tap(centreOf(screen->cardButton(team)));
    }

    void tapLockOk(SelectScene* screen) {
        // Depends on the pop-up's child order: the dark cover first and the table last, with the
        // table's first child a menu whose first item is the OK button.
        auto* table = static_cast<engine::Sprite*>(screen->popups()->getChildren().back());
        auto* menu = static_cast<engine::Menu*>(table->getChildren().front());
        tap(centreOf(menu->getChildren().front()));
    }

    // Reads the three figures' hair of one side, part by part from kHairPartType to kHairPartBlue.
    // The order matches cardHair, so the two vectors compare directly.
    std::vector<int> readHair(int side) const {
        std::vector<int> values;
        GameDataManager* data = GameDataManager::getInstance();
        for (int figure = 0; figure < 3; ++figure) {
            for (int part = kHairPartType; part <= kHairPartBlue; ++part) values.push_back(data->getExHair(side, figure, part));
        }
        return values;
    }

    // Flattens the hair shown on card team's figures as type, red, green, blue per figure.
    static std::vector<int> cardHair(const SelectScene* screen, int team) {
        std::vector<int> values;
        for (const FigureHair& hair : screen->cardFigureHair()[team]) {
            values.insert(values.end(), {hair.type, hair.red, hair.green, hair.blue});
        }
        return values;
    }
};

TEST_F(SelectSceneTest, TheCounterNamesThePageAtTheLeftEdgeAndTheArrowsWrapAround) {
    SelectScene* screen = openSelection(MatchMode::VERSUS_COMPUTER);
    ASSERT_NE(screen, nullptr);
    engine::extension::ScrollView* view = screen->cardView();
    EXPECT_EQ(screen->tierText()->getString(), "Tier 1");
    EXPECT_EQ(view->getContentOffset().x, 0.0f);
    // Pages are 2432 points wide, eight cards a page, as the cases below show.
    EXPECT_EQ(view->getContentSize().width, 19488.0f);

    struct Case {
        float offset;
        int tier;
    };
    // The tier is the page at the left edge, floor(-offset / 2432) + 1. For example, -2431 gives
    // 1, -2432 gives 2, and -9800 gives floor(4.03) + 1 = 5. The positive 60 clamps to 1, and
    // -17024 = 7 pages gives 8.
    for (const Case& c : {Case{-2431, 1}, Case{-2432, 2}, Case{-9800, 5}, Case{60, 1}, Case{-17024, 8}}) {
        view->setContentOffset(Vec2(c.offset, 0));
        EXPECT_EQ(screen->tier(), c.tier) << c.offset;
        EXPECT_EQ(screen->tierText()->getString(), "Tier " + std::to_string(c.tier)) << c.offset;
    }

    view->setContentOffset(Vec2::ZERO);
    // Arrow 1 steps back and arrow 2 steps forward; both wrap. Tier 1 back goes to 8 at -17024,
    // tier 8 forward goes to 1 at 0, and one more forward goes to 2 at -2432.
    tap(centreOf(screen->arrowButton(1)));
    EXPECT_EQ(screen->tierText()->getString(), "Tier 8");
    EXPECT_EQ(view->getContentOffset().x, -17024.0f);
    tap(centreOf(screen->arrowButton(2)));
    EXPECT_EQ(screen->tierText()->getString(), "Tier 1");
    EXPECT_EQ(view->getContentOffset().x, 0.0f);
    tap(centreOf(screen->arrowButton(2)));
    EXPECT_EQ(screen->tier(), 2);
    EXPECT_EQ(view->getContentOffset().x, -2432.0f);
    EXPECT_TRUE(audio.callsOf("playEffect").empty()) << "the arrows are silent";
}

TEST_F(SelectSceneTest, ADragThatStartsOnACardScrollsTheCardsAndPicksNothing) {
    SelectScene* screen = openSelection(MatchMode::VERSUS_COMPUTER);
    ASSERT_NE(screen, nullptr);
    const Vec2 start = centreOf(screen->cardButton(1));
    touchBegan(1, start);
    stepFrame();
    for (int step = 1; step <= 30; ++step) {
        // A drag of 100 points a frame for 30 frames makes the press a scroll rather than a tap on
        // card 1.
        touchMoved(1, start - Vec2(100.0f * static_cast<float>(step), 0));
        stepFrame();
    }
    touchEnded(1, start - Vec2(3000, 0));
    // Two seconds let the scroll settle before the counter is compared with the final offset.
    stepSeconds(2);
    EXPECT_TRUE(runs<SelectScene>());
    EXPECT_EQ(screen->state(), PickState::NONE);
    const float offset = screen->cardView()->getContentOffset().x;
    EXPECT_LT(offset, -2432.0f);
    // tierFromOffset is the paging rule the screen shares, so the counter must agree with it at
    // any resting offset.
    EXPECT_EQ(screen->tier(), tierFromOffset(offset));
    EXPECT_EQ(screen->tierText()->getString(), "Tier " + std::to_string(screen->tier()));
}

TEST_F(SelectSceneTest, ExhibitionCardsAboveTheBestTierAreLockedAndOpenTheLockPopup) {
    SelectScene* screen = openSelection(MatchMode::VERSUS_COMPUTER, 2);
    ASSERT_NE(screen, nullptr);
    for (int team = 0; team < GameContent::kTeamCount; ++team) {
        // Best tier 2 opens tiers 1 and 2, teams 0 to 15, and locks every team from 16 on.
        EXPECT_EQ(screen->isCardLocked(team), team >= 16) << team;
    }

    // Tier 3's first card shows the lock picture.
    tap(centreOf(screen->arrowButton(2)));
    tap(centreOf(screen->arrowButton(2)));
    // Two frames let the scrolled page render before the texel check reads the frame.
    stepFrames(2);
    const Vec2 origin = screen->cardButton(16)->convertToWorldSpace(Vec2::ZERO);
    EXPECT_TRUE(showsTexel(frame(), "ui/exb_teamselect_lock.png", origin, 2, 20, 24));

    tap(centreOf(screen->cardButton(16)));
    EXPECT_EQ(screen->state(), PickState::LOCK_POPUP);
    const std::size_t popupNodes = screen->popups()->getChildrenCount();
    // The pop-up disables the arrows and the card view, so no scroll or tier change can happen
    // under it.
    EXPECT_EQ(popupNodes, 2u) << "the dark cover and the table";
    EXPECT_FALSE(screen->tierArrows()->isEnabled());
    EXPECT_FALSE(screen->cardView()->isTouchEnabled());
    keepFrame("select_lock_popup_en.png");

    // Another lock tap and a free card's tap do nothing while the pop-up is open.
    screen->showTierLockPopup();
    screen->onTeamSelected(3);
    EXPECT_EQ(screen->state(), PickState::LOCK_POPUP);
    EXPECT_EQ(screen->popups()->getChildrenCount(), popupNodes);
    EXPECT_TRUE(runs<SelectScene>());

    tapLockOk(screen);
    EXPECT_EQ(screen->state(), PickState::NONE);
    EXPECT_EQ(screen->popups()->getChildrenCount(), 0u);
    EXPECT_TRUE(screen->tierArrows()->isEnabled());
    EXPECT_TRUE(screen->cardView()->isTouchEnabled());
}

TEST_F(SelectSceneTest, TheStoredBestTierDecidesTheLocksWhateverItsValue) {
    struct Case {
        int exMaxTier;
        int firstLocked; // 64: none
    };
    // The first locked team is 8 times the best tier, capped at the 64 teams. For example, 0 locks
    // all, 1 locks from team 8, and 8 or 40 locks none.
    for (const Case& c : {Case{0, 0}, Case{1, 8}, Case{8, 64}, Case{40, 64}}) {
        SelectScene* screen = openSelection(MatchMode::TWO_PLAYERS, c.exMaxTier);
        ASSERT_NE(screen, nullptr);
        for (int team = 0; team < GameContent::kTeamCount; ++team) {
            ASSERT_EQ(screen->isCardLocked(team), team >= c.firstLocked) << "ExMAXTier " << c.exMaxTier << " team " << team;
        }
    }
    // The campaign locks nothing, whatever the best tier.
    SelectScene* campaign = openSelection(MatchMode::LEAGUE, 0);
    ASSERT_NE(campaign, nullptr);
    EXPECT_FALSE(campaign->isCardLocked(63));
}

TEST_F(SelectSceneTest, PagesOneAndEightWithLockedCardsInEachLanguage) {
    for (const char* language : {"en", "ko", "ja"}) {
        setLanguage(language);
        // Best tier 2 leaves page 8 (teams 56 to 63) locked, so its first card shows the localised
        // lock picture.
        SelectScene* screen = openSelection(MatchMode::TWO_PLAYERS, 2);
        ASSERT_NE(screen, nullptr);
        stepFrames(2);
        keepFrame(std::string("select_page1_") + language + ".png");
        tap(centreOf(screen->arrowButton(1)));
        stepFrames(2);
        keepFrame(std::string("select_page8_") + language + ".png");
        const Vec2 origin = screen->cardButton(56)->convertToWorldSpace(Vec2::ZERO);
        EXPECT_TRUE(showsTexel(frame(), GameDataManager::getInstance()->getLocalizedPath("ui/exb_teamselect_lock.png"),
                               origin, 2, 20, 24))
            << language;
    }
}

TEST_F(SelectSceneTest, AFirstCampaignStartsWithTheTeamRegistersItForPvpAndReportsItsPower) {
    setSound(false, true, false);
    GameDataManager* data = GameDataManager::getInstance();
    data->setZell(10);
    // Player 1 scored most, player 0 next: they swap places, each with its own looks.
    data->setGoalCount(0, 3);
    data->setGoalCount(1, 5);
    data->setHair(0, 11, 10, 20, 30);
    data->setHair(1, 22, 40, 50, 60);
    // Seen when the score arrives: what has been written by then.
    std::vector<std::string> atReport;
    // The observer fires inside the start. It records the stored PVP index and PVP hair at the
    // first report, to show the order in which the values are written.
    GameSharing::setScoreObserver([&](int value, int board) {
        scores.push_back({value, board});
        if (scores.size() == 1) {
            atReport = {std::to_string(store()->getIntegerForKey(SaveKeys::kPvpIndex.name())),
                        std::to_string(data->getPvpHair(0, kHairPartType))};
        }
    });

    SelectScene* screen = openSelection(MatchMode::LEAGUE, 0);
    ASSERT_NE(screen, nullptr);
    tapCard(screen, 3);
    EXPECT_TRUE(runs<ManagerScene>());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{SoundFiles::kButton1});
    const TeamStats& stats = GameContent::teamStats(3);
    // Integer division truncates each share. The reported power is the sum of the three truncated
    // shares, on board 2.
    const int pow = stats.totalPower * stats.powPercent / 100;
    const int speed = stats.totalPower * stats.speedPercent / 100;
    const int stamina = stats.totalPower * stats.staminaPercent / 100;
    // Team 3 costs nothing. Its tier, 3 / 8 + 1 = 1, is stored, and it raises the best exhibition
    // tier from 0 to 1.
    EXPECT_EQ(data->getZell(), 10) << "team 3 is free";
    EXPECT_EQ(store()->getIntegerForKey(SaveKeys::kTier.name()), 1);
    EXPECT_EQ(data->getExMaxTier(), 1);
    EXPECT_EQ(store()->getIntegerForKey(SaveKeys::kPlayerIndex.name()), 3);
    EXPECT_EQ(store()->getIntegerForKey(SaveKeys::kPow.name()), pow);
    EXPECT_TRUE(store()->getBoolForKey(SaveKeys::kPvpCheck.name()));
    EXPECT_EQ(store()->getIntegerForKey(SaveKeys::kPvpTier.name()), 1);
    // The start's report, then the hub's own, which every opening of the hub makes.
    EXPECT_EQ(scores, (std::vector<matchtest::ScoreReport>{{pow + speed + stamina, 2}, {pow + speed + stamina, 2}}));
    // PVPIndex is already 3, but the PVP hair is still 0, so the report comes between those two
    // writes.
    EXPECT_EQ(atReport, (std::vector<std::string>{"3", "0"})) << "reported after PVPIndex, before the PVP hair";
    EXPECT_EQ(data->getHair(0, kHairPartType), 22);
    EXPECT_EQ(data->getHair(1, kHairPartType), 11) << "read before player 0 was overwritten";
    EXPECT_EQ(data->getHair(1, kHairPartBlue), 30);
    EXPECT_EQ(data->getGoalCount(1), 0);
    EXPECT_EQ(data->getPvpHair(1, kHairPartType), 11);
}

TEST_F(SelectSceneTest, ALaterCampaignLeavesThePvpTeamAndReportsNothing) {
    // A set PvpCheck marks the PVP team as registered. A later start leaves its tier and index,
    // writes no PvpPow and makes no start report.
    saveBool(SaveKeys::kPvpCheck, true);
    saveInt(SaveKeys::kPvpTier, 6);
    saveInt(SaveKeys::kPvpIndex, 44);
    SelectScene* screen = openSelection(MatchMode::LEAGUE, 3);
    ASSERT_NE(screen, nullptr);
    tapCard(screen, 2);
    EXPECT_TRUE(runs<ManagerScene>());
    EXPECT_EQ(store()->getIntegerForKey(SaveKeys::kPvpTier.name()), 6);
    EXPECT_EQ(store()->getIntegerForKey(SaveKeys::kPvpIndex.name()), 44);
    EXPECT_EQ(store()->getIntegerForKey(SaveKeys::kPvpPow.name()), 0);
    // Team 2's tier 1 is below the stored best of 3, and the best is not lowered.
    EXPECT_EQ(GameDataManager::getInstance()->getExMaxTier(), 3) << "never lowered";
    EXPECT_EQ(scores.size(), 1u) << "only the hub's own report as it opens";
}

TEST_F(SelectSceneTest, ATeamBeyondThePremiumAmountIsRefusedAndChangesNothing) {
    setSound(false, true, false);
    GameDataManager::getInstance()->setZell(4);
    saveInt(SaveKeys::kTier, 5);
    SelectScene* screen = openSelection(MatchMode::LEAGUE, 0);
    ASSERT_NE(screen, nullptr);
    // Team 7 costs 5 zell. With 4, the refusal sound plays, the screen stays in state NONE, and
    // the zell, the stored tier and PvpCheck are untouched.
    tapCard(screen, 7);
    EXPECT_TRUE(runs<SelectScene>());
    EXPECT_EQ(screen->state(), PickState::NONE);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{SoundFiles::kButton2});
    EXPECT_EQ(GameDataManager::getInstance()->getZell(), 4);
    EXPECT_EQ(store()->getIntegerForKey(SaveKeys::kTier.name()), 5);
    EXPECT_FALSE(store()->getBoolForKey(SaveKeys::kPvpCheck.name()));

    // With enough, the same card starts the campaign and pays for it.
    GameDataManager::getInstance()->setZell(5);
    // At exactly 5, the pick goes through and leaves 0 zell.
    tap(centreOf(screen->cardButton(7)));
    EXPECT_TRUE(runs<ManagerScene>());
    EXPECT_EQ(GameDataManager::getInstance()->getZell(), 0);
}

TEST_F(SelectSceneTest, TheCounterAtThePickSetsTheOpenLeagues) {
    struct Case {
        int tier;
        int team;
        int unlockLeague; // 7: left as stored
    };
    // Zell 1000 makes every team affordable. UnlockLeague is reset to 7 before each case, so a 7
    // afterwards means the pick left it alone: tier 5 with team 32 writes 2, while tiers 2 and 1
    // keep 7.
    for (const Case& c : {Case{2, 8, 7}, Case{5, 32, 2}, Case{1, 1, 7}}) {
        saveInt(SaveKeys::kUnlockLeague, 7);
        GameDataManager::getInstance()->setZell(1000);
        SelectScene* screen = openSelection(MatchMode::LEAGUE, 8);
        ASSERT_NE(screen, nullptr);
        screen->cardView()->setContentOffset(Vec2(offsetForTier(c.tier), 0));
        tap(centreOf(screen->cardButton(c.team)));
        ASSERT_TRUE(runs<ManagerScene>()) << c.tier;
        EXPECT_EQ(store()->getIntegerForKey(SaveKeys::kUnlockLeague.name()), c.unlockLeague) << c.tier;
        // The stored tier comes from the team, not the counter: 8 / 8 + 1 = 2, 32 / 8 + 1 = 5, 1 /
        // 8 + 1 = 1.
        EXPECT_EQ(store()->getIntegerForKey(SaveKeys::kTier.name()), c.team / 8 + 1);
    }
}

TEST_F(SelectSceneTest, TheCampaignHasTheBarAndItsRefreshAndTheBackKeyOnlyClosesTheShop) {
    GameDataManager::getInstance()->setGold(300);
    SelectScene* screen = openSelection(MatchMode::LEAGUE, 1);
    ASSERT_NE(screen, nullptr);
    const ScreenFrame::Bar& bar = screen->screenFrame().bar();
    ASSERT_NE(bar.gold, nullptr);
    EXPECT_EQ(bar.gold->getString(), "300");
    GameDataManager::getInstance()->setGold(450);
    // Thirty-one frames: half a second of refresh plus the delay's first tick, which counts no
    // time.
    stepFrames(31);
    EXPECT_EQ(bar.gold->getString(), "450");
    keepFrame("select_campaign_en.png");

    // The zell plus button opens the shop, so the closed flag is still 0 until the back key closes
    // it.
    tap(centreOf(bar.zellPlus));
    EXPECT_EQ(InAppManager::getInstance()->getClosedFlag(), 0);
    pressBackKey();
    EXPECT_EQ(InAppManager::getInstance()->getClosedFlag(), 1);
    // With no shop open, the back key leaves the campaign selection running.
    pressBackKey();
    stepFrames(1);
    EXPECT_TRUE(runs<SelectScene>()) << "no way back but a pick";

    // The exhibition modes have neither bar nor refresh.
    for (MatchMode mode : {MatchMode::TWO_PLAYERS, MatchMode::VERSUS_COMPUTER}) {
        SelectScene* exhibition = openSelection(mode, 8);
        ASSERT_NE(exhibition, nullptr);
        // A null bar picture means the exhibition modes built no bar.
        EXPECT_EQ(exhibition->screenFrame().bar().picture, nullptr);
        pressBackKey();
        stepFrames(1);
        EXPECT_TRUE(runs<SelectScene>());
    }
}

TEST_F(SelectSceneTest, WithEveryExhibitionCardLockedTheBackKeyReturnsToTheTitle) {
    SelectScene* screen = openSelection(MatchMode::VERSUS_COMPUTER, 0);
    ASSERT_NE(screen, nullptr);
    // Best tier 0 locks every card, so tapping card 0 opens the lock pop-up. From there, the back
    // key leads to the title.
    tap(centreOf(screen->cardButton(0)));
    EXPECT_EQ(screen->state(), PickState::LOCK_POPUP);
    pressBackKey();
    stepFrames(1);
    EXPECT_TRUE(runs<TitleScene>());
}

TEST_F(SelectSceneTest, TwoPlayersPickInTurnAndTheFirstTeamCannotBeTakenAgain) {
    setSound(false, true, false);
    SelectScene* screen = openSelection(MatchMode::TWO_PLAYERS, 2);
    ASSERT_NE(screen, nullptr);
    tap(centreOf(screen->cardButton(2)));
    // After the first pick the screen stays, swaps the heading to the second player's picture,
    // disables card 2, and saves the team, its hair on side 1 and a formation from 0 to 15.
    EXPECT_EQ(screen->state(), PickState::PICKED);
    EXPECT_TRUE(runs<SelectScene>());
    EXPECT_EQ(screen->modeTitle()->getTexture(),
              ScreenFrame::sprite("ui/tittle_2pselect.png")->getTexture())
        << "the heading asks for the second player";
    EXPECT_FALSE(screen->cardButton(2)->isEnabled());
    EXPECT_EQ(store()->getIntegerForKey(SaveKeys::k1pType.name()), 2);
    EXPECT_EQ(readHair(1), cardHair(screen, 2));
    const int formation = store()->getIntegerForKey(SaveKeys::k1pFormation.name());
    EXPECT_TRUE(formation >= 0 && formation <= 15);
    keepFrame("select_2p_first_pick.png");

    tap(centreOf(screen->cardButton(2)));
    EXPECT_EQ(screen->state(), PickState::PICKED) << "the first team's card is inert";

    // A lock tap between the picks keeps the first pick.
    tapCard(screen, 16);
    // A lock tap after the first pick uses LOCK_POPUP_PICKED, so OK returns to PICKED and keeps
    // team 2.
    EXPECT_EQ(screen->state(), PickState::LOCK_POPUP_PICKED);
    tapLockOk(screen);
    EXPECT_EQ(screen->state(), PickState::PICKED);

    tapCard(screen, 9);
    EXPECT_TRUE(runs<FormationScene>());
    EXPECT_EQ(store()->getIntegerForKey(SaveKeys::k1pType.name()), 2);
    EXPECT_EQ(store()->getIntegerForKey(SaveKeys::k2pType.name()), 9);
    // Only the two accepted picks play a click; the inert card and the locked card are silent.
    EXPECT_EQ(effectsPlayed().size(), 2u) << "a click for each pick, none for the inert card or the lock";
}

TEST_F(SelectSceneTest, WithoutTheFirstPicksMarkTheTwoPlayerPicksStillWork) {
    engine::ValueMap missing;
    // Redirects the first-pick mark to a file that does not exist. TearDown restores the lookups.
    missing["ui/exb_1p.png"] = engine::Value("ui/not_generated.png");
    engine::FileUtils::getInstance()->setFilenameLookupDictionary(missing);
    SelectScene* screen = openSelection(MatchMode::TWO_PLAYERS, 8);
    ASSERT_NE(screen, nullptr);
    // Captures both streams so the load failure's log line can be searched for the picture's name.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    tap(centreOf(screen->cardButton(0)));
    const std::string log = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("ui/exb_1p.png"), std::string::npos) << "a log line names the picture";
    EXPECT_EQ(screen->state(), PickState::PICKED);
    tap(centreOf(screen->cardButton(1)));
    EXPECT_TRUE(runs<FormationScene>());
    EXPECT_EQ(store()->getIntegerForKey(SaveKeys::k2pType.name()), 1);
}

TEST_F(SelectSceneTest, TheComputerPlaysAnotherTeamOfTheShownTierWithItsCardsFigures) {
    std::set<int> seen;
    // Reseeding the shared random engine makes each round's computer draw repeatable. Six seeds
    // should give more than one distinct opponent.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        engine::getRandomEngine().seed(seed);
        SelectScene* screen = openSelection(MatchMode::VERSUS_COMPUTER, 8);
        ASSERT_NE(screen, nullptr);
        // The card hair is read before the tap, because the pick replaces the screen.
        const std::vector<int> computerCards[8] = {cardHair(screen, 0), cardHair(screen, 1), cardHair(screen, 2),
                                                   cardHair(screen, 3), cardHair(screen, 4), cardHair(screen, 5),
                                                   cardHair(screen, 6), cardHair(screen, 7)};
        tap(centreOf(screen->cardButton(3)));
        ASSERT_TRUE(runs<FormationScene>());
        const int computer = store()->getIntegerForKey(SaveKeys::k2pType.name());
        // The computer takes another team from the shown tier 1, teams 0 to 7, never the player's
        // team 3.
        ASSERT_TRUE(computer >= 0 && computer <= 7 && computer != 3) << computer;
        EXPECT_EQ(store()->getIntegerForKey(SaveKeys::k1pType.name()), 3);
        EXPECT_EQ(readHair(1), computerCards[3]);
        // The computer's side 2 gets the hair shown on its drawn card, and the player's side 1
        // gets card 3's.
        EXPECT_EQ(readHair(2), computerCards[computer]);
        seen.insert(computer);
    }
    EXPECT_GT(seen.size(), 1u) << "drawn, not fixed";
}

} // namespace
