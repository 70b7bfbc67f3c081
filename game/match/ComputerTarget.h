#pragma once
// Where the computer's kicker sends the ball: one roll, one rule per position type, no search.
// Team 2 attacks the left goal in period 1 and the right goal in period 2; a team-mate is ahead
// of the kicker when it stands strictly nearer that goal along x.

#include "game/match/MatchEnums.h"
#include "game/match/Player.h"

#include <optional>

/// What the computer aims at.
struct ComputerTarget {
    enum class Kind {
        None,   ///< no rule applies (a goalkeeper without the type he looks for): aim unchanged
        Shoot,  ///< the centre of the goal mouth team 2 attacks
        Player, ///< team 2's figure at `index`
    };
    Kind kind = Kind::None;
    int index = 0;
};

/// Team 2 as the rule sees it: each figure's type and x, in team-index order.
struct TeamLine {
    PlayerType types[11];
    float xs[11];
};

/// The target of team 2's figure `kicker` for the roll `roll` (1..10) in `period`.
ComputerTarget chooseComputerTarget(const TeamLine& team, int kicker, int roll, int period);

/// The direction a restart forces on the computer, whatever the target: throw-ins aim into the
/// field and corners towards the goal. `fraction` is one raw draw turned into [0, 1). Nothing
/// for an ordinary kick.
std::optional<float> restartDirection(MatchState state, BallOutState out, double fraction);
