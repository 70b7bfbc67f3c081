/*
 * Checks the career flow between screens: routeGameStart chooses where the start button leads and,
 * for some finals, which opponent to write; careerEndFor decides whether and why a career ends;
 * careerEndWrites lists the ordered saves for each ending. Cases read from an in-memory save and
 * compare targets, end states and written keys.
 */
#include "game/screens/CareerRouting.h"

#include "game/shell/SaveKeys.h"
#include "tests/game/screens/MemorySaveStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A draw of 16 slots whose final is slots 15 and 16.
MemorySaveStore leagueInProgress(int league, int victory) {
    MemorySaveStore save;
    // PlayerIndex 12 is the own team and sits in slot 15, so slot 16 (team 30, formation 7) is the
    // final opponent.
    save.values = {{"selectLeague", league}, {"Victory", victory}, {"EnemyNum", 16}, {"PlayerIndex", 12},
                   {"MatchEnemyType15", 12}, {"MatchEnemyFormation15", 3},
                   {"MatchEnemyType16", 30}, {"MatchEnemyFormation16", 7}};
    return save;
}

TEST(CareerRouting, StartButtonFollowsTheLeagueState) {
    const struct {
        const char* name;
        bool inProgress;
        int league;
        int victory;
        GameStartTarget target;
        bool writesOpponent;
    } cases[] = {
        {"no league", false, 4, 3, GameStartTarget::LEAGUE_CHOICE, false},
        {"the single-match league", true, 0, 0, GameStartTarget::FORMATION, false},
        {"league 4 before its final", true, 4, 2, GameStartTarget::MATCH_LIST, false},
        {"league 4's final", true, 4, 3, GameStartTarget::FORMATION, true},
        {"league 5's final", true, 5, 3, GameStartTarget::FORMATION, true},
        {"league 3's final", true, 3, 2, GameStartTarget::MATCH_LIST, false},
        {"league 6's final", true, 6, 4, GameStartTarget::MATCH_LIST, false},
        {"league 1 at its start", true, 1, 0, GameStartTarget::MATCH_LIST, false},
    };
    // Only leagues 4 and 5 at three wins go straight to the formation screen with opponent writes;
    // league 0 goes there without them, and every other league in progress opens the match list.
    for (const auto& c : cases) {
        const MemorySaveStore save = leagueInProgress(c.league, c.victory);
        const GameStartRoute route = routeGameStart(c.inProgress, save);
        EXPECT_EQ(route.target, c.target) << c.name;
        EXPECT_EQ(!route.writes.empty(), c.writesOpponent) << c.name;
    }
}

TEST(CareerRouting, FinalOpponentIsTheLastSlotThatIsNotTheOwnTeam) {
    MemorySaveStore ownLast = leagueInProgress(5, 3);
    ownLast.values["MatchEnemyType16"] = 12;
    ownLast.values["MatchEnemyType15"] = 30;
    ownLast.values["MatchEnemyFormation15"] = 9;
    const MemorySaveStore ownFirst = leagueInProgress(5, 3);
    const struct {
        const char* name;
        const MemorySaveStore& save;
        int opponent;
        int formation;
    } cases[] = {{"own team in slot N", ownLast, 30, 9}, {"own team in slot N - 1", ownFirst, 30, 7}};
    // Of slots EnemyNum and EnemyNum - 1, the one not holding PlayerIndex is written, whichever
    // order they come in.
    for (const auto& c : cases) {
        const GameStartRoute route = routeGameStart(true, c.save);
        EXPECT_EQ(route.writes.entries(),
                  (std::vector<SaveWrite>{{"EnemyType", c.opponent}, {"EnemyFormation", c.formation}}))
            << c.name;
    }
}

TEST(CareerRouting, BadSavedIndexesAreClampedOnTheFinalPath) {
    // "EnemyNum" far out of range names slot 28 (and 27); a league past 8 reads as league 8.
    MemorySaveStore save = leagueInProgress(4, 3);
    // Held to 28, so slots 28 and 27 are read; slot 28 holds 40, not the own team, and becomes the
    // opponent.
    save.values["EnemyNum"] = 2000000000;
    save.values["MatchEnemyType28"] = 40;
    save.values["MatchEnemyFormation28"] = 2;
    EXPECT_EQ(routeGameStart(true, save).writes.entries(),
              (std::vector<SaveWrite>{{"EnemyType", 40}, {"EnemyFormation", 2}}));

    save.values["EnemyNum"] = 1; // slot 1 and "slot 0": slots 2 and 1 are read instead
    save.values["MatchEnemyType2"] = 12;
    save.values["MatchEnemyType1"] = 8;
    // Slot 2 holds the own team 12, so slot 1's team 8 is the opponent.
    EXPECT_EQ(routeGameStart(true, save).writes.entries().front(), (SaveWrite{"EnemyType", 8}));

    save.values["selectLeague"] = 99;
    // League 99 reads as league 8, which at three wins opens the match list.
    EXPECT_EQ(routeGameStart(true, save).target, GameStartTarget::MATCH_LIST);
}

TEST(CareerRouting, CareerEndsOnAllLeaguesWonFirstThenTheTwelfthMonth) {
    const struct {
        int unlockLeague;
        int date;
        CareerEndScreen screen;
        CareerEnd end;
    } cases[] = {
        {9, 12, CareerEndScreen::HUB, CareerEnd::ALL_LEAGUES_WON},
        {9, 3, CareerEndScreen::CEREMONY, CareerEnd::ALL_LEAGUES_WON},
        {8, 12, CareerEndScreen::HUB, CareerEnd::SEASON_OVER},
        {8, 13, CareerEndScreen::HUB, CareerEnd::SEASON_OVER},
        {8, 12, CareerEndScreen::CEREMONY, CareerEnd::SEASON_OVER},
        {8, 13, CareerEndScreen::CEREMONY, CareerEnd::NONE},
        {8, 11, CareerEndScreen::HUB, CareerEnd::NONE},
    };
    for (const auto& c : cases) {
        // All leagues won (UnlockLeague 9) ends the career on either screen at any date; otherwise
        // the hub ends it from month 12 on and the ceremony only in month 12.
        EXPECT_EQ(careerEndFor(c.unlockLeague, c.date, c.screen), c.end) << c.unlockLeague << " " << c.date;
    }
}

TEST(CareerRouting, EachEndWritesItsKeysInOrder) {
    // Every end first clears these four keys, in this order.
    const Names cleared = {"isContinue", "isLeague", "UnlockLeague", "Date"};
    const auto with = [&](Names tail) {
        Names names = cleared;
        names.insert(names.end(), tail.begin(), tail.end());
        return names;
    };
    const struct {
        CareerEnd end;
        CareerEndScreen screen;
        Names names;
        int eventType;
        int retireType; // 0: not written
    } cases[] = {
        {CareerEnd::ALL_LEAGUES_WON, CareerEndScreen::HUB, with({"BuyCount", "BuyCount2", "EventType"}), 4, 0},
        {CareerEnd::SEASON_OVER, CareerEndScreen::HUB, with({"BuyCount", "BuyCount2", "EventType", "RetireType"}), 2, 2},
        {CareerEnd::ALL_LEAGUES_WON, CareerEndScreen::CEREMONY, with({"BuyCount", "EventType"}), 4, 0},
        {CareerEnd::SEASON_OVER, CareerEndScreen::CEREMONY, with({"BuyCount", "EventType", "RetireType"}), 2, 2},
        {CareerEnd::RETIRED, CareerEndScreen::TITLE,
         with({"MonthCheck", "BuyCount", "BuyCount2", "EventType", "RetireType"}), 2, 1},
    };
    // The hub adds BuyCount2 and the ceremony does not; RetireType is written for SEASON_OVER (2)
    // and RETIRED (1) only, and only RETIRED adds MonthCheck first.
    for (const auto& c : cases) {
        const SaveWriteList writes = careerEndWrites(c.end, c.screen);
        EXPECT_EQ(namesOf(writes), c.names);
        MemorySaveStore save;
        // Cleared keys start non-zero so the reads below prove they were reset; an unwritten
        // RetireType reads 0.
        save.values = {{"isContinue", true}, {"isLeague", true}, {"UnlockLeague", 9}, {"Date", 12}};
        writes.applyTo(save);
        EXPECT_FALSE(save.readBool("isContinue"));
        EXPECT_FALSE(save.readBool("isLeague"));
        EXPECT_EQ(save.readInt("UnlockLeague"), 0);
        EXPECT_EQ(save.readInt("Date"), 0);
        EXPECT_EQ(save.readInt("EventType"), c.eventType);
        EXPECT_EQ(save.readInt("RetireType"), c.retireType);
    }
    // No end means nothing to write.
    EXPECT_TRUE(careerEndWrites(CareerEnd::NONE, CareerEndScreen::CEREMONY).empty());
}

} // namespace
