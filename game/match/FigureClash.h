#pragma once
// What happens when two team players' hit boxes meet, by their states alone. Mutual: both go
// flying; FirstKnocked: the first is knocked down by the second, who stays as he is.

#include "game/match/Player.h"

enum class ClashOutcome { None, Mutual, FirstKnocked };

/// Team-mates: the first (P) by his state against the second (Q). A runner or a celebrating player
/// trips over a stunned team-mate alone; two runners, two celebrating players, and a stunned one
/// against one on the ground all fall together.
ClashOutcome sameTeamClash(PlayerState p, PlayerState q);

/// Across the teams, for the team indexes (i, j): P1 and P2 are figure i of team 1 and 2, Q1 and
/// Q2 figure j. The first rule whose states hold decides which pair is tested, whether or not
/// that pair then touches; so one (i, j) knocks one pair at most.
struct CrossClash {
    ClashOutcome outcome = ClashOutcome::None;
    /// True: team 1's P1 against team 2's Q2 (first named P1); false: team 2's P2 against Q1.
    bool team1First = false;
    /// A celebrating team 1 player knocking a losing team 2 one: the crash and maybe a scream.
    bool crash = false;
};

CrossClash crossTeamClash(PlayerState p1, PlayerState p2, PlayerState q1, PlayerState q2);
