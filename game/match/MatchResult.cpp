/*
 * Works out the key writes for a league kick-off and for a match result as ordered lists, and
 * applyKeyWrites stores them in that order. matchResultKeys branches on the winner. A team 1 win
 * pays the prize and, in a league, counts the victory and then either closes the league or steps
 * the month back. A team 2 win pays gold only in two-player mode and, in a league, resets the buy
 * counts and chooses the lost button.
 */
#include "game/match/MatchResult.h"

#include "engine/foundation/UserDefault.h"
#include "game/match/GameContent.h"
#include "game/shell/SaturatedInt.h"

#include <algorithm>
#include <cassert>

namespace {

/// The month of the season runs up to 12.
constexpr int kLastMonth = 12;
/// The premium currency pays a prize of exactly this value; any other prize is gold.
constexpr int kPremiumPrize = 1;

/// PVP wins before the one that unlocks each milestone achievement.
constexpr struct {
    // Compared with pvpWin before this win is added: 4 means the fifth PVP win unlocks achievement
    // 13.
    int winsBefore;
    int achievement;
} kPvpMilestones[] = {{4, 13}, {29, 14}, {49, 15}, {99, 16}};

// The saved values may hold anything an edited save puts there: every sum below saturates.

int leagueScore(const CareerKeys& keys, int step) {
    // The sum is formed in long long so the multiply and add cannot overflow int before narrowing.
    // For example, league 2 with 3 victories and step 11 gives 34.
    return clampedToInt(static_cast<long long>(keys.selectLeague) * 10 + keys.victory + step);
}

std::string prizeText(char sign, int amount) {
    // Uses std::string's char-plus-string operator, so sign '#' and amount 300 give "#300".
    return sign + std::to_string(amount);
}

void payWinnersPrize(const CareerKeys& before, MatchResultKeys& result) {
    // Only exactly 1 is premium, so a prize of 0 or a negative prize takes the gold branch and is
    // labelled "#0" or "#-5".
    if (before.matchPrice == kPremiumPrize) {
        result.prizeLabel = prizeText('@', kPremiumPrize);
        result.writes.push_back({&SaveKeys::kZell, saturatingAdd(before.zell, kPremiumPrize)});
    } else {
        result.prizeLabel = prizeText('#', before.matchPrice);
        result.writes.push_back({&SaveKeys::kGold, saturatingAdd(before.gold, before.matchPrice)});
    }
}

void writeTeam1Win(MatchMode mode, const CareerKeys& before, MatchResultKeys& result) {
    std::vector<KeyWrite>& writes = result.writes;
    const bool league = mode == MatchMode::LEAGUE;
    if (mode == MatchMode::PVP) {
        writes.push_back({&SaveKeys::kPvpWin, saturatingAdd(before.pvpWin, 1)});
        // There is no break, but the milestone counts are distinct, so at most one matches.
        for (const auto& milestone : kPvpMilestones) {
            if (before.pvpWin == milestone.winsBefore) {
                result.achievement = milestone.achievement;
            }
        }
    } else if (league) {
        writes.push_back({&SaveKeys::kBuyCount, 0});
        writes.push_back({&SaveKeys::kBuyCount2, 0});
        writes.push_back({&SaveKeys::kWin, saturatingAdd(before.win, 1)});
        // Undoes the loss that leagueStartKeys counted at kick-off.
        writes.push_back({&SaveKeys::kLose, saturatingAdd(before.lose, -1)});
        // Step 11 is one above kick-off's 10, so league 3 with 2 victories reports 42 at kick-off
        // and 43 on this win.
        result.leagueScore = leagueScore(before, 11);
    }
    payWinnersPrize(before, result);
    if (!league) {
        return;
    }

    // Includes this win, so the league closes when the count reaches the round count of the
    // selected league.
    const int victories = saturatingAdd(before.victory, 1);
    const bool lastMatch = victories == GameContent::leagueRoundCount(before.selectLeague);
    if (lastMatch) {
        // A new league opens only when the newest open one is won, so replaying an older league
        // opens nothing.
        if (before.selectLeague == before.unlockLeague) {
            writes.push_back({&SaveKeys::kUnlockLeague, saturatingAdd(before.selectLeague, 1)});
        }
        writes.push_back({&SaveKeys::kIsLeague, false});
        writes.push_back({&SaveKeys::kVictory, 0});
        result.button = ResultButton::LeagueWon;
    } else {
        writes.push_back({&SaveKeys::kVictory, victories});
        writes.push_back({&SaveKeys::kMonthCheck, 1});
        // Steps back the month that kick-off advanced, with a floor of 0: a date of 6 after
        // kick-off becomes 5.
        writes.push_back({&SaveKeys::kDate, std::max(saturatingAdd(before.date, -1), 0)});
        writes.push_back({&SaveKeys::kIsLeague, true});
    }
}

void writeTeam2Win(MatchMode mode, const CareerKeys& before, MatchResultKeys& result) {
    // VERSUS_COMPUTER and PVP losses write nothing, which leaves prizeLabel empty and the button
    // at Back.
    if (mode == MatchMode::TWO_PLAYERS) {
        // Player 2's prize is gold, whatever its value.
        result.prizeLabel = prizeText('#', before.matchPrice);
        result.writes.push_back({&SaveKeys::kGold, saturatingAdd(before.gold, before.matchPrice)});
    } else if (mode == MatchMode::LEAGUE) {
        result.writes.push_back({&SaveKeys::kBuyCount, 0});
        result.writes.push_back({&SaveKeys::kBuyCount2, 0});
        result.button = ResultButton::LeagueLost;
    }
}

} // namespace

LeagueStart leagueStartKeys(const CareerKeys& before) {
    // The match counts as lost until a win undoes it. The month moves on but is held at 12, so a
    // date of 12 stays 12.
    return {{
                {&SaveKeys::kLose, saturatingAdd(before.lose, 1)},
                {&SaveKeys::kIsLeague, false},
                {&SaveKeys::kDate, std::min(saturatingAdd(before.date, 1), kLastMonth)},
                {&SaveKeys::kMonthCheck, 0},
            },
            leagueScore(before, 10)};
}

MatchResultKeys matchResultKeys(MatchMode mode, bool team1Won, const CareerKeys& before) {
    MatchResultKeys result;
    if (team1Won) {
        writeTeam1Win(mode, before, result);
    } else {
        writeTeam2Win(mode, before, result);
    }
    return result;
}

void applyKeyWrites(const std::vector<KeyWrite>& writes) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const KeyWrite& write : writes) {
        // A bool key stores any non-zero value as true. The assert is checked only in builds
        // without NDEBUG.
        if (write.key->type == SaveType::BOOL) {
            store->setBoolForKey(write.key->name(), write.value != 0);
        } else {
            assert(write.key->type == SaveType::INT);
            store->setIntegerForKey(write.key->name(), write.value);
        }
    }
}
