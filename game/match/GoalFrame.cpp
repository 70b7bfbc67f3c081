/*
 * Builds the six goal-frame rectangles at a pitch scale, tests the ball's shadow point against
 * them according to the ball's height, and sends a struck ball back. goalFrameRects fixes the
 * rectangles for a scale. strikeGoalFrame runs the height-gated tests in firstHit and logs a named
 * line for any hit. reboundFromGoalFrame takes the ball's velocity and one random draw, not the
 * hit kind, so every frame part sends the ball back the same way.
 */
#include "game/match/GoalFrame.h"

#include "engine/foundation/Log.h"
#include "game/match/MatchRandom.h"

namespace {

/// Heights in pitch units: a lower ball meets the posts, a higher one the crossbar.
constexpr float kPostHeight = 45.0f;
// The crossbar height sits below the post height, so a ball between 42 and 45 times the scale is
// tested against the posts and then the mouths.
constexpr float kCrossbarHeight = 42.0f;
constexpr double kReboundLoss = 0.3;
constexpr double kReboundKeepMin = 0.7;

engine::Rect scaled(float x, float y, float width, float height, float s) {
    return {x * s, y * s, width * s, height * s};
}

// Each hit gets its own log text; None gives an empty string, which strikeGoalFrame never logs.
const char* logNameOf(GoalFrameHit hit) {
    switch (hit) {
    case GoalFrameHit::LeftUpperPost: return "LeftUpBound";
    case GoalFrameHit::LeftLowerPost: return "LeftDownBound";
    case GoalFrameHit::RightUpperPost: return "RightUpBound";
    case GoalFrameHit::RightLowerPost: return "RightDownBound";
    case GoalFrameHit::LeftCrossbar: return "LeftGoalBound";
    case GoalFrameHit::RightCrossbar: return "RightGoalBound";
    case GoalFrameHit::None: break;
    }
    return "";
}

GoalFrameHit firstHit(const GoalFrameRects& frames, const engine::Vec2& p, float ballHeight, float s) {
    if (ballHeight < kPostHeight * s) {
        const struct {
            const engine::Rect& rect;
            GoalFrameHit hit;
        } posts[] = {
            {frames.leftUpperPost, GoalFrameHit::LeftUpperPost},
            {frames.leftLowerPost, GoalFrameHit::LeftLowerPost},
            {frames.rightUpperPost, GoalFrameHit::RightUpperPost},
            {frames.rightLowerPost, GoalFrameHit::RightLowerPost},
        };
        // Posts are tried before the mouths, so a point inside both, at a height where both are
        // tested, counts as a post.
        for (const auto& post : posts) {
            if (post.rect.containsPoint(p)) {
                return post.hit;
            }
        }
    }
    // Any ball above this height that lies inside a mouth is a crossbar hit, so no ball passes
    // over a goal.
    if (ballHeight > kCrossbarHeight * s) {
        if (frames.leftMouth.containsPoint(p)) {
            return GoalFrameHit::LeftCrossbar;
        }
        if (frames.rightMouth.containsPoint(p)) {
            return GoalFrameHit::RightCrossbar;
        }
    }
    return GoalFrameHit::None;
}

} // namespace

GoalFrameRects goalFrameRects(float s) {
    return {
        scaled(94, 536, 16, 7, s),
        scaled(94, 402, 16, 7, s),
        scaled(1514, 536, 16, 7, s),
        scaled(1514, 402, 16, 7, s),
        scaled(94, 409, 16, 127, s),
        scaled(1514, 409, 16, 127, s),
    };
}

GoalFrameHit strikeGoalFrame(const GoalFrameRects& frames, const engine::Vec2& ballShadow,
                             float ballHeight, float pitchScale) {
    const GoalFrameHit hit = firstHit(frames, ballShadow, ballHeight, pitchScale);
    if (hit != GoalFrameHit::None) {
        engine::log("%s", logNameOf(hit));
    }
    return hit;
}

engine::Vec2 reboundFromGoalFrame(const engine::Vec2& velocity, uint32_t draw) {
    // r is below 1 in double; for the top draws the product still rounds to the full speed.
    const double r = unitFraction(draw) * kReboundLoss + kReboundKeepMin;
    // Only x changes sign. Example: a draw of 2^31 gives r = 0.5 x 0.3 + 0.7 = 0.85, so velocity
    // (10, -4) becomes (-8.5, -3.4).
    return {static_cast<float>(-(velocity.x * r)), static_cast<float>(velocity.y * r)};
}
