#pragma once
// The career keys a match writes: the league bookkeeping at kick-off and the result with its
// prize. Pure: the functions take the keys' values before and return what to write, in the order
// it is written, with the Game Center reports that go with it; applyKeyWrites stores them.

#include "game/match/MatchEnums.h"
#include "game/shell/SaveKeys.h"

#include <optional>
#include <string>
#include <vector>

/// The saved values the result is computed from, read just before it is written.
struct CareerKeys {
    int victory = 0;      ///< "Victory": league matches won so far in this league
    int selectLeague = 0; ///< "selectLeague": the league being played, 0..8
    int unlockLeague = 0; ///< "UnlockLeague": the newest league open
    int date = 0;         ///< "Date"
    int win = 0;          ///< "Win"
    int lose = 0;         ///< "Lose"
    int pvpWin = 0;       ///< "PVPWin"
    int matchPrice = 0;   ///< "MatchPrice": the prize; 1 means one premium unit, anything else gold
    int gold = 0;         ///< "Gold"
    int zell = 0;         ///< "Zell"
};

/// One key to store. A bool key carries 0 or 1.
struct KeyWrite {
    const SaveKey* key;
    int value;

    bool operator==(const KeyWrite& other) const { return key == other.key && value == other.value; }
};

/// Leaderboard 0 holds the league progress.
constexpr int kLeagueLeaderboard = 0;

/// What the result's OK button does: its handler writes "LeagueResult" (1 won, 2 lost) and opens
/// the league ceremony, or (Back) leaves for the manager in a league and the title otherwise.
enum class ResultButton { LeagueWon, LeagueLost, Back };

/// The start of a league match: it counts as lost until won, the month moves on.
struct LeagueStart {
    std::vector<KeyWrite> writes;
    int leagueScore; ///< for kLeagueLeaderboard
};

LeagueStart leagueStartKeys(const CareerKeys& before);

struct MatchResultKeys {
    std::vector<KeyWrite> writes;
    std::optional<int> achievement; ///< unlocked by this result (PVP win milestones)
    std::optional<int> leagueScore; ///< for kLeagueLeaderboard
    /// The prize as the table shows it: "#300" gold, "@1" a premium unit; empty when none is paid.
    std::string prizeLabel;
    ResultButton button = ResultButton::Back;
};

/// The keys a finished match writes when its result pop-up opens. A match ends only with a
/// decided score; team 1 is always the player's side (player 1 in 1P vs 2P). The three exhibition
/// modes read the league keys but never write them.
MatchResultKeys matchResultKeys(MatchMode mode, bool team1Won, const CareerKeys& before);

/// Stores the writes in order through the saved-values store.
void applyKeyWrites(const std::vector<KeyWrite>& writes);
