// The result pop-up: the keys it writes in each mode, the Game Center reports, the figures under
// it, and where its OK button leads.

#include "tests/game/match/StoppageFixtures.h"

#include "game/match/Lineup.h"
#include "game/screens/GameAfterScene.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/TitleScene.h"

#include <gtest/gtest.h>

namespace {

using matchtest::HandBack;

// Adds helpers that end the match at a given score and press the result pop-up's OK.
class GameSceneResult : public matchtest::StoppageHarness {
protected:
    /// The match over at `score1` to `score2`: the game set, and its pop-up 2 s later.
    void finish(int score1, int score2) {
        match->flow.score1 = score1;
        match->flow.score2 = score2;
        match->flow.state = MatchState::MATCH_OVER;
        // The state is set to MATCH_OVER before showGameSet. The extra 0.05 s takes the clock
        // safely past the two seconds after which the pop-up appears.
        match->showGameSet();
        stepSeconds(2.05f);
    }

    /// Presses the pop-up's OK button and runs the frame that changes the screen.
    HandBack pressOk() {
        // The pop-up's OK must be the only menu item under the HUD layer.
        std::vector<engine::MenuItemSprite*> buttons = menuItemsUnder(match->screen.hudLayer);
        EXPECT_EQ(buttons.size(), 1u);
        // With no button there is nothing to tap, so OTHER is returned and the comparison in the
        // test fails instead of a crash.
        if (buttons.empty()) {
            return HandBack::OTHER;
        }
        tapItem(buttons.front());
        // The frame that follows the tap replaces the screen, so the pointer is dropped before it
        // runs.
        match = nullptr;
        stepFrame();
        return runningScreen();
    }
};

// Win 4 becomes 5 and reports achievement 13. The prize is added to the gold: 50 + 300 = 350.
TEST_F(GameSceneResult, TheFifthPvpWinUnlocksItsAchievement) {
    openAfterKickOff(MatchMode::PVP);
    saveInt(SaveKeys::kPvpWin, 4);
    saveInt(SaveKeys::kMatchPrice, 300);
    saveInt(SaveKeys::kGold, 50);
    finish(2, 1);
    EXPECT_EQ(savedInt(SaveKeys::kPvpWin), 5);
    EXPECT_EQ(achievements, std::vector<int>{13});
    EXPECT_EQ(savedInt(SaveKeys::kGold), 350);
    EXPECT_EQ(pressOk(), HandBack::TITLE);
}

// The prize is added, 1000 + 300 = 1300. Every league key set to 7 stays 7 and no score is
// reported.
TEST_F(GameSceneResult, AComputerMatchWinPaysThePrizeAndWritesNoLeagueKey) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    saveInt(SaveKeys::kMatchPrice, 300);
    saveInt(SaveKeys::kGold, 1000);
    const SaveKey* leagueKeys[] = {&SaveKeys::kWin, &SaveKeys::kLose, &SaveKeys::kVictory, &SaveKeys::kDate,
                                   &SaveKeys::kBuyCount, &SaveKeys::kUnlockLeague, &SaveKeys::kMonthCheck};
    for (const SaveKey* key : leagueKeys) {
        saveInt(*key, 7);
    }
    const std::size_t scoresBefore = scores.size();
    finish(1, 0);
    EXPECT_EQ(savedInt(SaveKeys::kGold), 1300);
    for (const SaveKey* key : leagueKeys) {
        EXPECT_EQ(savedInt(*key), 7) << key->name();
    }
    EXPECT_EQ(scores.size(), scoresBefore);
    // The winners celebrate under the pop-up (at once when running), the losing keeper despairs.
    EXPECT_EQ(match->teams.team2[kGoalkeeperIndex]->state, PlayerState::LOSING);
    EXPECT_EQ(match->teams.team1[0]->nextState, PlayerState::CELEBRATING);
    writeFrame("result_win.png");
    EXPECT_EQ(pressOk(), HandBack::TITLE);
}

// The last needed win clears kIsLeague and resets kVictory to 0. kUnlockLeague only rises when the
// finished league is the newest unlocked one: 1 of 3 leaves it at 3, and 1 of 1 makes it 2. OK
// then writes kLeagueResult 1 and opens the ceremony.
TEST_F(GameSceneResult, TheLastWinOfALeagueEndsItAndOpensTheCeremony) {
    const struct {
        int selectLeague;
        int unlockLeague;
        int unlockAfter;
    } cases[] = {
        // An older league keeps the newest open one; the newest opens the next.
        {1, 3, 3},
        {1, 1, 2},
    };
    for (const auto& c : cases) {
        openAfterKickOff(MatchMode::LEAGUE);
        saveInt(SaveKeys::kSelectLeague, c.selectLeague);
        saveInt(SaveKeys::kUnlockLeague, c.unlockLeague);
        saveInt(SaveKeys::kVictory, 1); // league 1 takes two wins
        saveBool(SaveKeys::kIsLeague, true);
        saveInt(SaveKeys::kLeagueResult, 0);
        finish(3, 2);
        EXPECT_EQ(savedInt(SaveKeys::kUnlockLeague), c.unlockAfter);
        EXPECT_FALSE(savedBool(SaveKeys::kIsLeague));
        EXPECT_EQ(savedInt(SaveKeys::kVictory), 0);
        EXPECT_EQ(savedInt(SaveKeys::kLeagueResult), 0); // written by OK
        EXPECT_EQ(pressOk(), HandBack::CEREMONY);
        EXPECT_EQ(savedInt(SaveKeys::kLeagueResult), 1);
        // Closes this row's screen so the next row can open its own.
        closeMatch();
    }
}

// A win with more league left raises kVictory and kWin by one and keeps kIsLeague set. The date
// ends one below its value after opening, the reported score is 31, and OK leads back to the
// manager.
TEST_F(GameSceneResult, ALeagueWinBeforeTheFinalGoesBackToTheManager) {
    openAfterKickOff(MatchMode::LEAGUE);
    saveInt(SaveKeys::kSelectLeague, 2);
    saveInt(SaveKeys::kVictory, 0);
    const int date = savedInt(SaveKeys::kDate);
    const int wins = savedInt(SaveKeys::kWin);
    finish(1, 0);
    EXPECT_EQ(savedInt(SaveKeys::kVictory), 1);
    EXPECT_TRUE(savedBool(SaveKeys::kIsLeague));
    EXPECT_EQ(savedInt(SaveKeys::kDate), date - 1);
    EXPECT_EQ(savedInt(SaveKeys::kWin), wins + 1);
    EXPECT_EQ(scores.back().value, 2 * 10 + 0 + 11);
    EXPECT_EQ(pressOk(), HandBack::HUB);
}

// At the result, the buy counts are already zeroed and losses stay as they were after opening.
// Team 1's goalkeeper is LOSING, and only OK writes kLeagueResult 2.
TEST_F(GameSceneResult, OkAfterALostLeagueMatchWritesTheLossAndOpensTheCeremony) {
    openAfterKickOff(MatchMode::LEAGUE);
    saveInt(SaveKeys::kBuyCount, 2);
    saveInt(SaveKeys::kBuyCount2, 2);
    const int losses = savedInt(SaveKeys::kLose);
    finish(0, 1);
    EXPECT_EQ(savedInt(SaveKeys::kBuyCount), 0);
    EXPECT_EQ(savedInt(SaveKeys::kBuyCount2), 0);
    EXPECT_EQ(savedInt(SaveKeys::kLose), losses);
    EXPECT_EQ(match->teams.team1[kGoalkeeperIndex]->state, PlayerState::LOSING);
    writeFrame("result_loss.png");
    EXPECT_EQ(pressOk(), HandBack::CEREMONY);
    EXPECT_EQ(savedInt(SaveKeys::kLeagueResult), 2);
}

// Starting from 100 gold and 5 zell, a 1-0 result adds one zell and leaves the gold at 100. A 0-1
// result adds the price to the gold (101 and 400) and leaves the zell at 5.
TEST_F(GameSceneResult, InTwoPlayersThePrizeIsPaidWhoeverWins) {
    const struct {
        int score1;
        int score2;
        int price;
        int gold;
        int zell;
    } cases[] = {{1, 0, 1, 100, 6}, {0, 1, 1, 101, 5}, {0, 1, 300, 400, 5}};
    for (const auto& c : cases) {
        openAfterKickOff(MatchMode::TWO_PLAYERS);
        saveInt(SaveKeys::kMatchPrice, c.price);
        saveInt(SaveKeys::kGold, 100);
        saveInt(SaveKeys::kZell, 5);
        finish(c.score1, c.score2);
        EXPECT_EQ(savedInt(SaveKeys::kGold), c.gold);
        EXPECT_EQ(savedInt(SaveKeys::kZell), c.zell);
        EXPECT_EQ(pressOk(), HandBack::TITLE);
        closeMatch();
    }
}

} // namespace
