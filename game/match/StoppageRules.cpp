#include "game/match/StoppageRules.h"

PlayStop classifyBallStop(const PitchZones& zones, const engine::Vec2& ground, float height, float pitchScale,
                          int lastTouchSide) {
    if (zones.topBand.containsPoint(ground)) {
        return {BallOutState::TOP_TOUCHLINE, MatchState::THROW_IN};
    }
    if (zones.bottomBand.containsPoint(ground)) {
        return {BallOutState::BOTTOM_TOUCHLINE, MatchState::THROW_IN};
    }
    const struct {
        const engine::Rect& zone;
        BallOutState out;
        bool leftEnd;
    } ends[] = {
        {zones.leftUpperEnd, BallOutState::LEFT_END_ABOVE, true},
        {zones.leftLowerEnd, BallOutState::LEFT_END_BELOW, true},
        {zones.rightUpperEnd, BallOutState::RIGHT_END_ABOVE, false},
        {zones.rightLowerEnd, BallOutState::RIGHT_END_BELOW, false},
    };
    for (const auto& end : ends) {
        if (end.zone.containsPoint(ground)) {
            // Over its own end line the side that touched it last concedes a corner.
            const bool ownEnd = end.leftEnd ? lastTouchSide == 1 : lastTouchSide != 1;
            return {end.out, ownEnd ? MatchState::CORNER_KICK : MatchState::GOAL_KICK};
        }
    }
    const bool underBar = height <= kCrossbarHeight * pitchScale;
    if (underBar && zones.goalFrames.leftMouth.containsPoint(ground)) {
        return {BallOutState::GOAL_LEFT, MatchState::BALL_IN_NET};
    }
    if (underBar && zones.goalFrames.rightMouth.containsPoint(ground)) {
        return {BallOutState::GOAL_RIGHT, MatchState::BALL_IN_NET};
    }
    return {};
}

int scoringTeam(BallOutState goal, int period) {
    const int defender = goal == BallOutState::GOAL_LEFT ? leftTeam(period) : 3 - leftTeam(period);
    return 3 - defender;
}

RestartingTeam restartingTeam(int lastTouchSide, int period) {
    const int touchedLast = lastTouchSide == 1 ? leftTeam(period) : 3 - leftTeam(period);
    return {3 - touchedLast, lastTouchSide == 1 && period == 1};
}

int farthestFrom(const std::vector<engine::Vec2>& bodies, const engine::Vec2& reference) {
    int best = 0;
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
