#pragma once
// Where the career goes next: the hub's start button by the state of the current league, and
// the end of a career (all nine leagues won, the season's twelfth month reached, or retirement
// from the title) with the keys each end writes.

#include "game/screens/SaveStore.h"
#include "game/screens/SaveWriteList.h"

enum class GameStartTarget {
    LEAGUE_CHOICE, ///< no league in progress
    FORMATION,     ///< league 0's single match, or the final of league 4 or 5
    MATCH_LIST,    ///< any other league in progress
};

struct GameStartRoute {
    GameStartTarget target;
    /// "EnemyType" and "EnemyFormation" of the final's opponent of league 4 or 5; empty otherwise.
    SaveWriteList writes;
};

/// The hub's start button. `leagueInProgress` is "isLeague" as the hub loaded it; "selectLeague"
/// (checked 0..8) and "Victory" are read now. Before the final of league 4 or 5 the opponent is
/// taken from the draw's last two slots N and N - 1 (N = "EnemyNum", checked 2..28): slot N - 1
/// when slot N holds the own team ("PlayerIndex"), else slot N.
GameStartRoute routeGameStart(bool leagueInProgress, const SaveStore& save);

enum class CareerEnd {
    NONE,
    ALL_LEAGUES_WON, ///< "UnlockLeague" 9: the ending
    SEASON_OVER,     ///< the twelfth month: the closing story
    RETIRED,         ///< retired from the title: the closing story
};

/// The screens that end a career; each writes its own set of keys.
enum class CareerEndScreen {
    HUB,
    CEREMONY, ///< the league-end ceremony's OK
    TITLE,    ///< the retirement confirmation
};

/// The check of the hub (0.1 s after it is built) and of the ceremony's OK, win check first.
/// The hub ends the season at "Date" 12 or more, the ceremony at exactly 12.
CareerEnd careerEndFor(int unlockLeague, int date, CareerEndScreen screen);

/// The keys an end of career writes, in order: "isContinue" and "isLeague" false, "UnlockLeague"
/// and "Date" 0, "MonthCheck" 0 on retirement, "BuyCount" 0, "BuyCount2" 0 except at the
/// ceremony, then "EventType" (4 after all leagues, else 2) and "RetireType" (1 retired, 2 season
/// over, not written after all leagues). NONE writes nothing.
SaveWriteList careerEndWrites(CareerEnd end, CareerEndScreen screen);
