/*
 * Implements the two aim checks by comparing the finger with the start point one axis at a time.
 * restartAimLeavesPitch picks its test first by the match state and then, for kicks, by the line
 * the ball crossed; the two helpers group each end's out states, its goal mouth included.
 */
#include "game/match/RestartAim.h"

namespace {

// GOAL_LEFT counts as part of the left end, so a goal kick with that out state gets the same
// end-line test as one from the left end zones.
bool leftEnd(BallOutState out) {
    return out == BallOutState::LEFT_END_ABOVE || out == BallOutState::LEFT_END_BELOW ||
           out == BallOutState::GOAL_LEFT;
}

bool rightEnd(BallOutState out) {
    return out == BallOutState::RIGHT_END_ABOVE || out == BallOutState::RIGHT_END_BELOW ||
           out == BallOutState::GOAL_RIGHT;
}

} // namespace

bool restartAimLeavesPitch(MatchState state, BallOutState ballOut, const engine::Vec2& start,
                           const engine::Vec2& finger) {
    // Every flag is strict, so a finger level with the start on an axis sets neither flag of that
    // axis; start (100, 50) and finger (100, 80) set only above.
    const bool right = finger.x > start.x;
    const bool left = finger.x < start.x;
    const bool above = finger.y > start.y;
    const bool below = finger.y < start.y;
    switch (state) {
    case MatchState::THROW_IN:
        return (ballOut == BallOutState::TOP_TOUCHLINE && below) ||
               (ballOut == BallOutState::BOTTOM_TOUCHLINE && above);
    case MatchState::GOAL_KICK: return (leftEnd(ballOut) && right) || (rightEnd(ballOut) && left);
    case MatchState::CORNER_KICK:
        switch (ballOut) {
        // The ball flies against the drag, so from the upper-left corner a drag right sends it
        // back over the end line and a drag down sends it back over the top touchline.
        case BallOutState::LEFT_END_ABOVE: return right || below;
        case BallOutState::LEFT_END_BELOW: return right || above;
        case BallOutState::RIGHT_END_ABOVE: return left || below;
        case BallOutState::RIGHT_END_BELOW: return left || above;
        default: return false;
        }
    default: return false;
    }
}

bool aimsAtOwnEnd(bool attacksRight, const engine::Vec2& start, const engine::Vec2& finger) {
    // With attacksRight true, start x 300 and finger x 320 give true; finger x 300 gives false.
    return attacksRight ? finger.x > start.x : finger.x < start.x;
}
