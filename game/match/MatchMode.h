#pragma once
// MatchMode: the kind of match the next match screen plays, saved under "SelectType" by the
// screen that starts it.

enum class MatchMode : int {
    LEAGUE = 0,          ///< a league match of the campaign
    TWO_PLAYERS = 1,     ///< two people on one device
    VERSUS_COMPUTER = 2, ///< one person against the computer
    PVP = 3,             ///< against another player's registered team, played by the computer
};
