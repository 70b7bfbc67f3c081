/*
 * Tests the career bookkeeping for a match's start and result. leagueStartKeys and matchResultKeys
 * take a CareerKeys snapshot and return the ordered KeyWrite list to save, together with the
 * league score, prize label, result button and achievement number. The tests compare those lists
 * whole, so both the order and the count of writes matter. Every sum on a saved value saturates at
 * the int's limits, and applyKeyWrites finally sends the writes to the store.
 */
#include "game/match/MatchResult.h"

#include "engine/foundation/UserDefault.h"
#include "tests/game/shell/SaveStoreFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>

// Printed by name so a failing comparison shows which key was written.
void PrintTo(const KeyWrite& write, std::ostream* out) {
    *out << write.key->pattern << " = " << write.value;
}

namespace {

using Writes = std::vector<KeyWrite>;
using namespace SaveKeys;

// The baseline every test edits: with gold 1000 and price 300 a gold prize makes 1300, win 7
// becomes 8, and date 5 becomes 6 after the start's step.
CareerKeys careerKeys() {
    CareerKeys keys;
    keys.victory = 1;
    keys.selectLeague = 2; // three wins take league 2
    keys.unlockLeague = 2;
    keys.date = 5;
    keys.win = 7;
    keys.lose = 4;
    keys.pvpWin = 0;
    keys.matchPrice = 300;
    keys.gold = 1000;
    keys.zell = 9;
    return keys;
}

TEST(MatchResult, LeagueStartBooksALossAndMovesTheMonthOn) {
    CareerKeys keys = careerKeys();
    LeagueStart start = leagueStartKeys(keys);
    // The start adds one to lose (4 to 5) and to date (5 to 6) and clears isLeague and monthCheck;
    // with selectLeague 2 and victory 1 the score is 31.
    EXPECT_EQ(start.writes, (Writes{{&kLose, 5}, {&kIsLeague, 0}, {&kDate, 6}, {&kMonthCheck, 0}}));
    EXPECT_EQ(start.leagueScore, 2 * 10 + 1 + 10);

    // writes[2] is the date: 11 steps to 12, but 12 stays 12, so the start never takes the month
    // past 12.
    keys.date = 11;
    EXPECT_EQ(leagueStartKeys(keys).writes[2], (KeyWrite{&kDate, 12}));
    keys.date = 12;
    EXPECT_EQ(leagueStartKeys(keys).writes[2], (KeyWrite{&kDate, 12}));
}

TEST(MatchResult, LeagueOutcomes) {
    CareerKeys before = careerKeys();
    // After the start's bookkeeping, as the result reads the keys.
    before.lose = 5;
    before.date = 6;

    const MatchResultKeys won = matchResultKeys(MatchMode::LEAGUE, true, before);
    // A win takes back the start's booking (lose 5 to 4, date 6 to 5), pays 1000 + 300 gold,
    // raises victory 1 to 2, sets monthCheck and isLeague and clears both buy counts; the score is
    // 32, one more than the start's 31.
    EXPECT_EQ(won.writes, (Writes{{&kBuyCount, 0}, {&kBuyCount2, 0}, {&kWin, 8}, {&kLose, 4}, {&kGold, 1300},
                                  {&kVictory, 2}, {&kMonthCheck, 1}, {&kDate, 5}, {&kIsLeague, 1}}));
    EXPECT_EQ(won.leagueScore, 2 * 10 + 1 + 11);
    EXPECT_EQ(won.prizeLabel, "#300");
    EXPECT_EQ(won.button, ResultButton::Back);
    EXPECT_FALSE(won.achievement);

    CareerKeys final = before;
    final.victory = 2;
    // At victory 2 the win ends the league: selectLeague equals unlockLeague, so unlockLeague goes
    // from 2 to 3, isLeague and victory go to 0, and neither monthCheck nor date is written.
    const MatchResultKeys wonLeague = matchResultKeys(MatchMode::LEAGUE, true, final);
    EXPECT_EQ(wonLeague.writes, (Writes{{&kBuyCount, 0}, {&kBuyCount2, 0}, {&kWin, 8}, {&kLose, 4}, {&kGold, 1300},
                                        {&kUnlockLeague, 3}, {&kIsLeague, 0}, {&kVictory, 0}}));
    EXPECT_EQ(wonLeague.button, ResultButton::LeagueWon);

    // An older league than the newest open one unlocks nothing but still ends.
    CareerKeys older = final;
    older.unlockLeague = 5;
    const MatchResultKeys wonOlder = matchResultKeys(MatchMode::LEAGUE, true, older);
    EXPECT_EQ(wonOlder.writes, (Writes{{&kBuyCount, 0}, {&kBuyCount2, 0}, {&kWin, 8}, {&kLose, 4}, {&kGold, 1300},
                                       {&kIsLeague, 0}, {&kVictory, 0}}));
    EXPECT_EQ(wonOlder.button, ResultButton::LeagueWon);

    // A loss writes only the two buy-count resets, since its loss and month were already booked at
    // the start.
    const MatchResultKeys lost = matchResultKeys(MatchMode::LEAGUE, false, before);
    EXPECT_EQ(lost.writes, (Writes{{&kBuyCount, 0}, {&kBuyCount2, 0}}));
    EXPECT_EQ(lost.button, ResultButton::LeagueLost);
    EXPECT_EQ(lost.prizeLabel, "");
    EXPECT_FALSE(lost.leagueScore);

    // A win at the season's last month leaves it one earlier than before the match.
    CareerKeys lateSeason = before;
    lateSeason.date = 12;
    EXPECT_EQ(matchResultKeys(MatchMode::LEAGUE, true, lateSeason).writes[7], (KeyWrite{&kDate, 11}));
}

TEST(MatchResult, ExhibitionOutcomesPayThePrizeAndLeaveTheLeagueAlone) {
    CareerKeys before = careerKeys();
    before.victory = 2; // would be the league's last match: exhibitions ignore it
    // A price of 1 pays one zell in the computer and PVP modes but one gold in the two-player
    // mode; PVP wins raise pvpWin and give achievements 13, 14 and 16 at the 5th, 30th and 100th
    // win, none at the 6th; the computer and PVP losses write nothing, while a two-player loss
    // still pays player 2.
    const struct {
        const char* name;
        MatchMode mode;
        bool team1Won;
        int pvpWin;
        int price;
        Writes writes;
        std::optional<int> achievement;
        const char* label;
    } cases[] = {
        {"1P vs CPU win", MatchMode::VERSUS_COMPUTER, true, 0, 300, {{&kGold, 1300}}, {}, "#300"},
        {"1P vs CPU win for a premium unit", MatchMode::VERSUS_COMPUTER, true, 0, 1, {{&kZell, 10}}, {}, "@1"},
        {"1P vs CPU loss", MatchMode::VERSUS_COMPUTER, false, 0, 300, {}, {}, ""},
        {"PVP 5th win", MatchMode::PVP, true, 4, 300, {{&kPvpWin, 5}, {&kGold, 1300}}, 13, "#300"},
        {"PVP 6th win", MatchMode::PVP, true, 5, 300, {{&kPvpWin, 6}, {&kGold, 1300}}, {}, "#300"},
        {"PVP 30th win", MatchMode::PVP, true, 29, 300, {{&kPvpWin, 30}, {&kGold, 1300}}, 14, "#300"},
        {"PVP 100th win", MatchMode::PVP, true, 99, 1, {{&kPvpWin, 100}, {&kZell, 10}}, 16, "@1"},
        {"PVP loss", MatchMode::PVP, false, 4, 300, {}, {}, ""},
        {"player 1 wins", MatchMode::TWO_PLAYERS, true, 0, 300, {{&kGold, 1300}}, {}, "#300"},
        {"player 2 wins a prize of 1: gold", MatchMode::TWO_PLAYERS, false, 0, 1, {{&kGold, 1001}}, {}, "#1"},
    };
    for (const auto& c : cases) {
        CareerKeys keys = before;
        keys.pvpWin = c.pvpWin;
        keys.matchPrice = c.price;
        // Each case starts from before with its own pvpWin and price, and every exhibition result
        // leaves the league score empty and shows Back.
        const MatchResultKeys result = matchResultKeys(c.mode, c.team1Won, keys);
        EXPECT_EQ(result.writes, c.writes) << c.name;
        EXPECT_EQ(result.achievement, c.achievement) << c.name;
        EXPECT_EQ(result.prizeLabel, c.label) << c.name;
        EXPECT_FALSE(result.leagueScore) << c.name;
        EXPECT_EQ(result.button, ResultButton::Back) << c.name;
    }
}

/// The value written to `key`, or nothing when the result leaves it alone.
std::optional<int> writtenValue(const Writes& writes, const SaveKey& key) {
    // Keys are matched by address, so only the SaveKey constants themselves are found; for a key
    // written twice the first value is returned.
    for (const KeyWrite& write : writes) {
        if (write.key == &key) return write.value;
    }
    return std::nullopt;
}

// Edited saves may hold anything: every sum on a saved value stops at the int's limits (the
// sanitizer build reports any that wraps).
TEST(MatchResult, SavedValuesAtTheIntsLimitsSaturate) {
    constexpr int kMax = INT_MAX;
    constexpr int kMin = INT_MIN;
    enum class Moment { START, WIN, LOSS };
    // Worked limits: selectLeague 300000000 times 10 is 3000000000, past INT_MAX, so the score
    // stops at INT_MAX (INT_MIN for the negative); a date at INT_MAX starts at 12, a date at
    // INT_MIN lowered by a win stops at 0, and the two-player prize adding INT_MIN to gold -1
    // stops at INT_MIN.
    const struct {
        const char* name;
        Moment moment;
        MatchMode mode;
        void (*edit)(CareerKeys&);
        const SaveKey* key; // the write checked; null checks only the league score
        std::optional<int> value;
        std::optional<int> leagueScore;
    } cases[] = {
        {"Lose at the top, match start", Moment::START, MatchMode::LEAGUE, [](CareerKeys& k) { k.lose = kMax; },
         &kLose, kMax, {}},
        {"Date at the top, match start", Moment::START, MatchMode::LEAGUE, [](CareerKeys& k) { k.date = kMax; },
         &kDate, 12, {}},
        {"selectLeague x 10 above, match start", Moment::START, MatchMode::LEAGUE,
         [](CareerKeys& k) { k.selectLeague = 300000000; }, nullptr, {}, kMax},
        {"selectLeague x 10 below, match start", Moment::START, MatchMode::LEAGUE,
         [](CareerKeys& k) { k.selectLeague = -300000000; }, nullptr, {}, kMin},
        {"Victory at the top with the score, match start", Moment::START, MatchMode::LEAGUE,
         [](CareerKeys& k) { k.victory = kMax; }, nullptr, {}, kMax},
        {"Win at the top", Moment::WIN, MatchMode::LEAGUE, [](CareerKeys& k) { k.win = kMax; }, &kWin, kMax, {}},
        {"Lose at the bottom", Moment::WIN, MatchMode::LEAGUE, [](CareerKeys& k) { k.lose = kMin; }, &kLose, kMin, {}},
        {"Date at the bottom", Moment::WIN, MatchMode::LEAGUE, [](CareerKeys& k) { k.date = kMin; }, &kDate, 0, {}},
        {"Victory at the top is not the last match", Moment::WIN, MatchMode::LEAGUE,
         [](CareerKeys& k) { k.victory = kMax; }, &kVictory, kMax, kMax},
        {"selectLeague x 10 above, win", Moment::WIN, MatchMode::LEAGUE,
         [](CareerKeys& k) { k.selectLeague = 300000000; }, nullptr, {}, kMax},
        {"selectLeague x 10 below, win", Moment::WIN, MatchMode::LEAGUE,
         [](CareerKeys& k) { k.selectLeague = -300000000; }, nullptr, {}, kMin},
        {"selectLeague at the top unlocks no further", Moment::WIN, MatchMode::LEAGUE,
         [](CareerKeys& k) { k.selectLeague = k.unlockLeague = kMax; k.victory = 0; }, &kUnlockLeague, kMax, {}},
        {"Gold at the top takes a gold prize", Moment::WIN, MatchMode::LEAGUE, [](CareerKeys& k) { k.gold = kMax; },
         &kGold, kMax, {}},
        {"Zell at the top takes a premium prize", Moment::WIN, MatchMode::VERSUS_COMPUTER,
         [](CareerKeys& k) { k.zell = kMax; k.matchPrice = 1; }, &kZell, kMax, {}},
        {"PVPWin at the top", Moment::WIN, MatchMode::PVP, [](CareerKeys& k) { k.pvpWin = kMax; }, &kPvpWin, kMax, {}},
        {"player 2's prize at the bottom", Moment::LOSS, MatchMode::TWO_PLAYERS,
         [](CareerKeys& k) { k.gold = -1; k.matchPrice = kMin; }, &kGold, kMin, {}},
        {"player 2's prize at the top", Moment::LOSS, MatchMode::TWO_PLAYERS,
         [](CareerKeys& k) { k.gold = kMax; k.matchPrice = kMax; }, &kGold, kMax, {}},
    };
    for (const auto& c : cases) {
        CareerKeys keys = careerKeys();
        c.edit(keys);
        Writes writes;
        std::optional<int> score;
        // START reads leagueStartKeys; WIN and LOSS call matchResultKeys with team1Won set only
        // for WIN.
        if (c.moment == Moment::START) {
            const LeagueStart start = leagueStartKeys(keys);
            writes = start.writes;
            score = start.leagueScore;
        } else {
            const MatchResultKeys result = matchResultKeys(c.mode, c.moment == Moment::WIN, keys);
            writes = result.writes;
            score = result.leagueScore;
        }
        // A null key checks only the score, and an empty expected score skips that check, so each
        // case tests just what it names.
        if (c.key != nullptr) {
            EXPECT_EQ(writtenValue(writes, *c.key), c.value) << c.name;
        }
        if (c.leagueScore) {
            EXPECT_EQ(score, c.leagueScore) << c.name;
        }
    }
}

// Store-backed fixture: writes go through applyKeyWrites and are read back after reopenStore.
class MatchResultStoreTest : public SaveStoreTest {};

TEST_F(MatchResultStoreTest, WritesReachTheStoreByTheirKeysType) {
    // isLeague is written 1 then 0, so the later write must win; reading it as a bool with a
    // default of true shows a stored false, and Victory and Gold come back as integers.
    applyKeyWrites({{&kIsLeague, 1}, {&kVictory, 3}, {&kIsLeague, 0}, {&kGold, 1300}});
    engine::UserDefault* store = reopenStore();
    EXPECT_FALSE(store->getBoolForKey("isLeague", true));
    EXPECT_EQ(store->getIntegerForKey("Victory"), 3);
    EXPECT_EQ(store->getIntegerForKey("Gold"), 1300);
}

} // namespace
