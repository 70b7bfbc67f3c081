/*
 * Checks which part of a goal frame a ball strikes, given its shadow position and its height over
 * the ground, and how the ball comes back off it. strikeGoalFrame tests the ball against the
 * rectangles that goalFrameRects builds for the pitch scale, and it prints one line to standard
 * output only when something is hit. reboundFromGoalFrame turns the velocity around in x and
 * scales it by a factor taken from a 32-bit draw.
 */
#include "game/match/GoalFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The pitch scale: every spot and height threshold below is written in unscaled units times s.
constexpr float s = 4.0f;

TEST(GoalFrame, PostsBelowTheirHeightCrossbarsAboveTheirs) {
    const GoalFrameRects frames = goalFrameRects(s);
    const engine::Vec2 rightLowerPost(1520 * s, 405 * s);
    const engine::Vec2 leftUpperPost(100 * s, 540 * s);
    const engine::Vec2 rightMouth(1520 * s, 472 * s);
    const engine::Vec2 leftMouth(100 * s, 472 * s);
    const engine::Vec2 sharedEdge(100 * s, 536 * s); // the left upper post's foot and mouth's top
    const struct {
        const char* name;
        engine::Vec2 shadow;
        float height;
        GoalFrameHit hit;
    } cases[] = {
        {"right lower post at 50", rightLowerPost, 50, GoalFrameHit::RightLowerPost},
        {"right lower post at 45 x 4", rightLowerPost, 45 * s, GoalFrameHit::None},
        {"left upper post just under its top", leftUpperPost, 45 * s - 1, GoalFrameHit::LeftUpperPost},
        {"right mouth above 42 x 4", rightMouth, 42 * s + 1, GoalFrameHit::RightCrossbar},
        {"right mouth at 42 x 4", rightMouth, 42 * s, GoalFrameHit::None},
        {"left mouth far above", leftMouth, 500, GoalFrameHit::LeftCrossbar},
        {"left mouth on the ground", leftMouth, 0, GoalFrameHit::None},
        {"edge shared by post and mouth, posts first", sharedEdge, 43 * s, GoalFrameHit::LeftUpperPost},
        {"midfield", {3240, 1888}, 50, GoalFrameHit::None},
    };
    // Output is captured for each case so the test can require a printed line exactly when a part
    // is hit. The cases trace the thresholds: a post counts below 45 × 4 = 180, so 50 hits and 180
    // misses. A mouth counts as crossbar only above 42 × 4 = 168, so 169 hits and 168 misses. The
    // shared edge at 43 × 4 = 172 lies above the crossbar and below the post top, so either could
    // match, and the expected post shows posts are tested first.
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(strikeGoalFrame(frames, c.shadow, c.height, s), c.hit) << c.name;
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.empty(), c.hit == GoalFrameHit::None) << c.name << ": " << log;
    }

    // The printed line is compared whole, newline included, not just checked for being non-empty.
    testing::internal::CaptureStdout();
    strikeGoalFrame(frames, rightLowerPost, 50, s);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "RightDownBound\n");
}

// The draws 0, half range and full range give keep factors of 0.7, 0.85 and 1.0. Both components
// are scaled, x flips sign and y keeps its own, so (10, -6) becomes (-10k, -6k).
TEST(GoalFrame, ReboundReversesXAndKeepsSevenTenthsToAllOfTheSpeed) {
    const struct {
        uint32_t draw;
        float keep;
    } cases[] = {{0u, 0.7f}, {0x80000000u, 0.85f}, {0xFFFFFFFFu, 1.0f}};
    const engine::Vec2 velocity(10.0f, -6.0f);
    for (const auto& c : cases) {
        const engine::Vec2 back = reboundFromGoalFrame(velocity, c.draw);
        EXPECT_FLOAT_EQ(back.x, -10.0f * c.keep) << c.draw;
        EXPECT_FLOAT_EQ(back.y, -6.0f * c.keep) << c.draw;
    }
    // Whichever way the ball ran, it comes back in x and keeps its y direction.
    const engine::Vec2 leftwards = reboundFromGoalFrame({-4.0f, 3.0f}, 0u);
    EXPECT_FLOAT_EQ(leftwards.x, 2.8f);
    EXPECT_FLOAT_EQ(leftwards.y, 2.1f);
}

} // namespace
