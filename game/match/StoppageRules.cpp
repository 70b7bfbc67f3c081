/*
 * Decides a stoppage from the ball's shadow in a fixed order: the six out zones, then the goal
 * mouths under the bar, then the world rectangle, and only for a ball beyond the world a search
 * for the nearest zone. restartOver turns an out zone into a restart from the side that touched
 * last, and the team helpers map sides 1 and 2 onto teams 1 and 2 through leftTeam.
 */
#include "game/match/StoppageRules.h"

#include <algorithm>

namespace {

/// A band or an end zone and the line it lies beyond.
struct OutZone {
    // A reference, so each OutZone lives only as long as the PitchZones it points into; the table
    // is built and used inside classifyBallStop.
    const engine::Rect& zone;
    BallOutState out;
};

MatchState restartOver(BallOutState out, int lastTouchSide) {
    switch (out) {
    case BallOutState::TOP_TOUCHLINE:
    case BallOutState::BOTTOM_TOUCHLINE: return MatchState::THROW_IN;
    // Over its own end line the side that touched it last concedes a corner.
    case BallOutState::LEFT_END_ABOVE:
    // Side 1 defends the left goal, so a left-end out last touched by side 1 is a corner and one
    // by side 2 a goal kick; the default mirrors this for the right end with side 2 as defender.
    case BallOutState::LEFT_END_BELOW: return lastTouchSide == 1 ? MatchState::CORNER_KICK : MatchState::GOAL_KICK;
    default: return lastTouchSide != 1 ? MatchState::CORNER_KICK : MatchState::GOAL_KICK;
    }
}

engine::Vec2 nearestPointOf(const engine::Rect& zone, const engine::Vec2& point) {
    // The nearest point of a rectangle is the point clamped into it on each axis: zone x 0..100, y
    // 0..20 and point (130, 10) give (100, 10), at distance 30.
    return {std::clamp(point.x, zone.getMinX(), zone.getMaxX()), std::clamp(point.y, zone.getMinY(), zone.getMaxY())};
}

} // namespace

PlayStop classifyBallStop(const PitchZones& zones, const engine::Vec2& ground, float height, float pitchScale,
                          int lastTouchSide) {
    const OutZone outZones[] = {
        {zones.topBand, BallOutState::TOP_TOUCHLINE},        {zones.bottomBand, BallOutState::BOTTOM_TOUCHLINE},
        {zones.leftUpperEnd, BallOutState::LEFT_END_ABOVE},   {zones.leftLowerEnd, BallOutState::LEFT_END_BELOW},
        {zones.rightUpperEnd, BallOutState::RIGHT_END_ABOVE}, {zones.rightLowerEnd, BallOutState::RIGHT_END_BELOW},
    };
    for (const OutZone& outZone : outZones) {
        if (outZone.zone.containsPoint(ground)) {
            return {outZone.out, restartOver(outZone.out, lastTouchSide), ground};
        }
    }
    // Height is in world points, so the crossbar's pitch-unit height is scaled first; a ball
    // exactly at the bar still counts as under it.
    const bool underBar = height <= kCrossbarHeight * pitchScale;
    if (underBar && zones.goalFrames.leftMouth.containsPoint(ground)) {
        return {BallOutState::GOAL_LEFT, MatchState::BALL_IN_NET, ground};
    }
    if (underBar && zones.goalFrames.rightMouth.containsPoint(ground)) {
        return {BallOutState::GOAL_RIGHT, MatchState::BALL_IN_NET, ground};
    }
    // A default PlayStop is out NONE and BALL_IN_PLAY, so play goes on.
    if (zones.world.containsPoint(ground)) {
        return {};
    }
    // The first of equally near zones wins, so a touchline beats an end line.
    const OutZone* nearest = nullptr;
    float nearestDistance = 0.0f;
    // Reached only when the shadow is outside the world and every zone; the table always has six
    // entries, so nearest is set after the loop.
    for (const OutZone& outZone : outZones) {
        const float distance = ground.distance(nearestPointOf(outZone.zone, ground));
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &outZone;
            nearestDistance = distance;
        }
    }
    return {nearest->out, restartOver(nearest->out, lastTouchSide), nearestPointOf(nearest->zone, ground)};
}

int scoringTeam(BallOutState goal, int period) {
    // Teams are 1 and 2, so 3 minus one gives the other. In period 2, GOAL_RIGHT: leftTeam is 2,
    // the right goal's defender is 1, and team 2 scores.
    const int defender = goal == BallOutState::GOAL_LEFT ? leftTeam(period) : 3 - leftTeam(period);
    return 3 - defender;
}

RestartingTeam restartingTeam(int lastTouchSide, int period) {
    const int touchedLast = lastTouchSide == 1 ? leftTeam(period) : 3 - leftTeam(period);
    // In period 2 with side 1 touching last, side 1 is team 2, so team 1 restarts; fromLandingSpot
    // is false because it needs period 1.
    return {3 - touchedLast, lastTouchSide == 1 && period == 1};
}

int farthestFrom(const std::vector<engine::Vec2>& bodies, const engine::Vec2& reference) {
    int best = 0;
    // Starting below any real distance lets index 0 win the first comparison; an empty list skips
    // the loop and returns 0.
    float bestDistance = -1.0f;
    for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
        const float distance = bodies[i].distance(reference);
        if (distance > bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}
