/*
 * Decides where the hub's start button leads and how a career ends. routeGameStart sends an idle
 * career to league choice and league 0 to the formation screen. It also sends the final of league
 * 4 or 5 there, together with writes naming that final's opponent; any other league goes to the
 * match list. careerEndFor only ever yields NONE, ALL_LEAGUES_WON or SEASON_OVER, so RETIRED must
 * be passed to careerEndWrites by its caller.
 */
#include "game/screens/CareerRouting.h"

#include "game/match/GameContent.h"
#include "game/screens/SaveValueChecks.h"
#include "game/shell/SaveKeys.h"

namespace {

// "UnlockLeague" once every league is won.
constexpr int kAllLeaguesOpen = GameContent::kLeagueCount;
constexpr int kSeasonEndMonth = 12;
constexpr int kSingleMatchLeague = 0;
// Leagues whose final the hub prepares itself: their draw ends in the final's two slots.
constexpr int kFirstLeagueWithDirectFinal = 4;
constexpr int kLastLeagueWithDirectFinal = 5;

constexpr int kEventTypeSeasonOver = 2;
constexpr int kEventTypeAllLeaguesWon = 4;
constexpr int kRetireTypeRetired = 1;
constexpr int kRetireTypeSeasonOver = 2;

SaveWriteList finalOpponentWrites(const SaveStore& save) {
    // Unlike PlayerIndex below, EnemyNum is read through the range check.
    const int lastSlot = readCheckedInt(save, SaveKeys::kEnemyNum.name(), SaveRanges::kFinalSlotCount);
    const bool ownTeamLast = save.readInt(SaveKeys::kMatchEnemyType.name(lastSlot)) ==
                             save.readInt(SaveKeys::kPlayerIndex.name());
    // With EnemyNum 6 and slot 6 holding the own team, the opponent is read from slot 5.
    const int slot = ownTeamLast ? lastSlot - 1 : lastSlot;

    SaveWriteList writes;
    writes.set(SaveKeys::kEnemyType, save.readInt(SaveKeys::kMatchEnemyType.name(slot)));
    writes.set(SaveKeys::kEnemyFormation, save.readInt(SaveKeys::kMatchEnemyFormation.name(slot)));
    return writes;
}

} // namespace

GameStartRoute routeGameStart(bool leagueInProgress, const SaveStore& save) {
    if (!leagueInProgress) return {GameStartTarget::LEAGUE_CHOICE, {}};

    const int league = readCheckedInt(save, SaveKeys::kSelectLeague.name(), SaveRanges::kLeague);
    if (league == kSingleMatchLeague) return {GameStartTarget::FORMATION, {}};

    const int victory = save.readInt(SaveKeys::kVictory.name());
    // For a league of four rounds, victory 3 means the final is next.
    const bool finalIsNext = league >= kFirstLeagueWithDirectFinal && league <= kLastLeagueWithDirectFinal &&
                             victory == GameContent::leagueRoundCount(league) - 1;
    if (finalIsNext) return {GameStartTarget::FORMATION, finalOpponentWrites(save)};
    return {GameStartTarget::MATCH_LIST, {}};
}

CareerEnd careerEndFor(int unlockLeague, int date, CareerEndScreen screen) {
    // The win check comes first, so winning every league in month 12 gives the ending, not the
    // closing story.
    if (unlockLeague == kAllLeaguesOpen) return CareerEnd::ALL_LEAGUES_WON;
    // At the ceremony, Date 13 is not the season's end, while the hub treats 12 and any later
    // month alike.
    const bool seasonOver = screen == CareerEndScreen::CEREMONY ? date == kSeasonEndMonth : date >= kSeasonEndMonth;
    return seasonOver ? CareerEnd::SEASON_OVER : CareerEnd::NONE;
}

SaveWriteList careerEndWrites(CareerEnd end, CareerEndScreen screen) {
    SaveWriteList writes;
    if (end == CareerEnd::NONE) return writes;

    writes.set(SaveKeys::kIsContinue, false);
    writes.set(SaveKeys::kIsLeague, false);
    writes.set(SaveKeys::kUnlockLeague, 0);
    writes.set(SaveKeys::kDate, 0);
    if (end == CareerEnd::RETIRED) writes.set(SaveKeys::kMonthCheck, 0);
    writes.set(SaveKeys::kBuyCount, 0);
    if (screen != CareerEndScreen::CEREMONY) writes.set(SaveKeys::kBuyCount2, 0);

    if (end == CareerEnd::ALL_LEAGUES_WON) {
        writes.set(SaveKeys::kEventType, kEventTypeAllLeaguesWon);
    } else {
        writes.set(SaveKeys::kEventType, kEventTypeSeasonOver);
        writes.set(SaveKeys::kRetireType, end == CareerEnd::RETIRED ? kRetireTypeRetired : kRetireTypeSeasonOver);
    }
    return writes;
}
