#include "game/match/TeamMovement.h"

namespace {

// The goal areas in pitch units: x 106..324 on the left, 1296..1514 on the right, y 246..699,
// goal centres at y 472 on the goal lines x 106 and 1514.
constexpr float kLeftGoalLine = 106.0f;
constexpr float kLeftAreaEdge = 324.0f;
constexpr float kRightAreaEdge = 1296.0f;
constexpr float kRightGoalLine = 1514.0f;
constexpr float kAreaDepth = 218.0f;
constexpr float kAreaBottom = 246.0f;
constexpr float kAreaTop = 699.0f;
constexpr float kAreaHeight = 453.0f;
constexpr float kGoalCentreY = 472.0f;
/// A keeper whose ball is beside its area stands as deep as for a ball out in the field at this
/// x (pitch units).
constexpr float kLeftBesideShare = 218.0f;
constexpr float kRightBesideShare = 1190.0f;

constexpr int kDustCycle = 18;
constexpr int kDustFirst = 12;
constexpr int kDustLast = 17;
constexpr float kDustOffset = 10.0f;
constexpr float kDustSeconds = 0.25f;

/// The ball's y on the pitch mapped into the area's y range.
float besideDepthY(float ballY, float pitchScale, const engine::Size& stadium) {
    return pitchScale * (kAreaBottom + kAreaHeight * ballY / (stadium.height * pitchScale));
}

/// Chasing a ball inside the area's y range, or the fixed depth beside it.
engine::Vec2 areaTarget(float besideShare, float areaStart, const engine::Vec2& ball,
                        float ballPictureHeight, float s, const engine::Size& stadium) {
    const float ballMiddleY = ball.y + ballPictureHeight / 2.0f;
    if (kAreaBottom * s <= ballMiddleY && ballMiddleY <= kAreaTop * s) {
        return {ball.x, ballMiddleY};
    }
    const float x = s * (areaStart + kAreaDepth * besideShare / stadium.width);
    return {x, besideDepthY(ball.y, s, stadium)};
}

/// How deep the keeper stands for a ball out in the field: the area's depth scaled by how far
/// along the pitch the ball is.
float fieldDepthX(float areaStart, float ballX, float s, const engine::Size& stadium) {
    return s * (areaStart + kAreaDepth * ballX / (stadium.width * s));
}

} // namespace

engine::Vec2 offsetFromReferencePoint(const engine::Vec2& body, const engine::Vec2& target) {
    return {body.x - target.x, body.y + kReferenceLift - target.y};
}

std::optional<engine::Vec2> keeperTarget(GoalSide goal, const engine::Vec2& ballShadow,
                                         float ballPictureHeight, float pitchScale,
                                         const engine::Size& stadiumSize) {
    const float s = pitchScale;
    const float bx = ballShadow.x;
    const float by = ballShadow.y;
    const float centreY = kGoalCentreY * s;
    if (goal == GoalSide::Left) {
        const float goalLine = kLeftGoalLine * s;
        if (bx < goalLine) {
            return std::nullopt;
        }
        if (bx > kLeftAreaEdge * s) {
            const float tx = fieldDepthX(kLeftGoalLine, bx, s, stadiumSize);
            return engine::Vec2(tx, centreY + (tx - goalLine) * (by - centreY) / (bx - goalLine));
        }
        return areaTarget(kLeftBesideShare, kLeftGoalLine, ballShadow, ballPictureHeight, s, stadiumSize);
    }
    const float goalLine = kRightGoalLine * s;
    if (bx > goalLine) {
        return std::nullopt;
    }
    if (bx < kRightAreaEdge * s) {
        const float tx = fieldDepthX(kRightAreaEdge, bx, s, stadiumSize);
        return engine::Vec2(tx, centreY + (goalLine - tx) * (by - centreY) / (goalLine - bx));
    }
    return areaTarget(kRightBesideShare, kRightAreaEdge, ballShadow, ballPictureHeight, s, stadiumSize);
}

bool raisesDust(int frameCounter, int runFrameTicks) {
    const int c = frameCounter;
    const int inRun = runFrameTicks == 0 ? c : c % runFrameTicks;
    const int inCycle = c % kDustCycle;
    return (inRun == 0 || inRun == 1) && inCycle >= kDustFirst && inCycle <= kDustLast;
}

engine::Vec2 dustPuffPosition(const engine::Vec2& runner, float ballX) {
    const float side = runner.x < ballX ? -kDustOffset : kDustOffset;
    return {runner.x + side, runner.y + kDustOffset};
}

float dustPuffSeconds(float timeScale) {
    return kDustSeconds / timeScale;
}
