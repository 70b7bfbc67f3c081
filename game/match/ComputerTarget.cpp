/*
 * Picks team 2's kick target from the kicker's position type and one roll, and separately the
 * forced angle of a restart. chooseComputerTarget sends the kicker to one rule per type; each of
 * the four rules splits the rolls at 8 into a first and second choice and scans the team in index
 * order. isAhead flips with the period, so the same rules serve both halves. restartDirection does
 * not look at the target: it only maps one fraction into an angle range chosen by the restart kind
 * and where the ball went out.
 */
#include "game/match/ComputerTarget.h"

#include <cmath>

namespace {

constexpr int kTeamSize = 11;
/// Rolls above this take the type's second choice.
constexpr int kFirstChoiceRolls = 8;

// Period 2 counts larger x as ahead; any other period, including the 0 the goalkeeper rule passes,
// counts smaller x.
bool isAhead(float x, float kickerX, int period) {
    return period == 2 ? x > kickerX : x < kickerX;
}

ComputerTarget player(int index) {
    return {ComputerTarget::Kind::Player, index};
}

constexpr ComputerTarget kShoot{ComputerTarget::Kind::Shoot, 0};

/// The first figure (index order) of `type` other than the kicker, optionally only one ahead.
std::optional<int> firstOfType(const TeamLine& team, int kicker, PlayerType type, bool aheadOnly, int period) {
    for (int i = 0; i < kTeamSize; ++i) {
        // The kicker is skipped, and with aheadOnly the comparison is strict, so a mate at the
        // kicker's exact x never qualifies.
        if (i != kicker && team.types[i] == type && (!aheadOnly || isAhead(team.xs[i], team.xs[kicker], period))) {
            return i;
        }
    }
    return std::nullopt;
}

ComputerTarget forwardTarget(const TeamLine& team, int kicker, int roll, int period) {
    // Rolls 1..8 shoot; only 9 and 10 look for a forward ahead, and without one they shoot as
    // well.
    if (roll <= kFirstChoiceRolls) {
        return kShoot;
    }
    const std::optional<int> mate = firstOfType(team, kicker, PlayerType::FORWARD, true, period);
    return mate ? player(*mate) : kShoot;
}

ComputerTarget midfielderTarget(const TeamLine& team, int kicker, int roll, int period) {
    if (roll > kFirstChoiceRolls) {
        return kShoot;
    }
    // The kicker is not excluded here, but isAhead is strict, so he never matches himself; the
    // first ahead in index order wins, not the nearest.
    for (int i = 0; i < kTeamSize; ++i) {
        if (isAhead(team.xs[i], team.xs[kicker], period)) {
            return player(i);
        }
    }
    return kShoot;
}

ComputerTarget defenderTarget(const TeamLine& team, int kicker, int roll, int period) {
    const float kx = team.xs[kicker];
    if (roll <= kFirstChoiceRolls) {
        // The middle one of those ahead.
        int ahead[kTeamSize];
        int n = 0;
        for (int i = 0; i < kTeamSize; ++i) {
            if (isAhead(team.xs[i], kx, period)) {
                ahead[n++] = i;
            }
        }
        // ahead[] is in index order, so with n = 5 this takes ahead[2], and with n = 4 also
        // ahead[2], the later of the two middles.
        return n == 0 ? kShoot : player(ahead[n / 2]);
    }
    // The long pass starts from figure 0, ahead or not.
    int best = 0;
    // Figure 0 stays the answer even when it is behind or is the kicker; a later figure replaces
    // it only if ahead and strictly farther, so ties keep the lower index.
    float bestDistance = std::fabs(team.xs[0] - kx);
    for (int i = 1; i < kTeamSize; ++i) {
        const float distance = std::fabs(team.xs[i] - kx);
        if (isAhead(team.xs[i], kx, period) && distance > bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return player(best);
}

ComputerTarget goalkeeperTarget(const TeamLine& team, int kicker, int roll) {
    // Rolls 1..8 look for a forward, 9 and 10 for a midfielder; aheadOnly is off, so the period
    // does not matter.
    const PlayerType wanted = roll <= kFirstChoiceRolls ? PlayerType::FORWARD : PlayerType::MIDFIELDER;
    const std::optional<int> mate = firstOfType(team, kicker, wanted, false, 0);
    // No mate of that type gives Kind::None, which leaves the aim unchanged.
    return mate ? player(*mate) : ComputerTarget{};
}

} // namespace

ComputerTarget chooseComputerTarget(const TeamLine& team, int kicker, int roll, int period) {
    switch (team.types[kicker]) {
    case PlayerType::FORWARD: return forwardTarget(team, kicker, roll, period);
    case PlayerType::MIDFIELDER: return midfielderTarget(team, kicker, roll, period);
    case PlayerType::DEFENDER: return defenderTarget(team, kicker, roll, period);
    case PlayerType::GOALKEEPER: return goalkeeperTarget(team, kicker, roll);
    // Any type other than the four positions gets Kind::None.
    default: return {};
    }
}

std::optional<float> restartDirection(MatchState state, BallOutState out, double fraction) {
    const auto within = [fraction](float from, float span) {
        // A fraction in [0, 1) lands in [from, from + span); a top-touchline throw-in with
        // fraction 0.5 gives 225 + 45 = 270.
        return static_cast<float>(from + span * fraction);
    };
    if (state == MatchState::THROW_IN) {
        if (out == BallOutState::TOP_TOUCHLINE) {
            return within(225.0f, 90.0f);
        }
        if (out == BallOutState::BOTTOM_TOUCHLINE) {
            return within(45.0f, 90.0f);
        }
        // A throw-in with any other out state forces nothing.
        return std::nullopt;
    }
    if (state != MatchState::CORNER_KICK) {
        return std::nullopt;
    }
    switch (out) {
    // Corner arcs are 70 degrees wide, throw-in arcs 90; every result stays below 360 without
    // wrapping, the largest being 270 + 70 = 340.
    case BallOutState::LEFT_END_ABOVE: return within(270.0f, 70.0f);
    case BallOutState::LEFT_END_BELOW: return within(20.0f, 70.0f);
    case BallOutState::RIGHT_END_ABOVE: return within(200.0f, 70.0f);
    case BallOutState::RIGHT_END_BELOW: return within(90.0f, 70.0f);
    default: return std::nullopt;
    }
}
