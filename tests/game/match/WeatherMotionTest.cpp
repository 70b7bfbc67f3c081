/*
 * Checks the per-frame weather steps: clouds drifting and wrapping round the world, rain and fog
 * sheets scrolling until they reset to the screen centre, a glow chasing the ball's shadow,
 * overlays held inside the world, and lightning leaning with the ball. Each step is a free
 * function of the old position, so every case passes a position in and compares the one returned.
 */
#include "game/match/WeatherMotion.h"

#include "game/match/Heading.h"

#include <gtest/gtest.h>

namespace {

constexpr float kScale = 4.0f;
// 6480 x 3780 is 1620 x 945 times kScale, in the same units as the positions below.
const engine::Size kWorld(6480, 3780);
// Screen size; its centre (640, 480) is where a finished rain or fog sheet comes back.
const engine::Size kVisible(1280, 960);

TEST(WeatherMotion, CloudsComeBackAtTheFarEdgeAtTheirBaseHeight) {
    // 160 world units, the distance past the edge a cloud must travel before it wraps.
    const float halfWidth = 80 * kScale * 0.5f; // a picture 80 wide
    const struct {
        const char* name;
        engine::Vec2 from;
        float speed;
        int direction;
        engine::Vec2 to;
    } cases[] = {
        {"drifting left", {1000, 2000}, -2, kDriftTowardsLeft, {998, 2003}},
        {"leaving on the left", {-159, 2000}, -2, kDriftTowardsLeft, {6480 + halfWidth, 1200}},
        {"drifting right", {1000, 2000}, 2, kDriftTowardsRight, {1002, 2003}},
        {"leaving on the right", {6480 + 159, 2000}, 2, kDriftTowardsRight, {-halfWidth, 1200}},
    };
    for (const auto& c : cases) {
        // Time scale 2 doubles the x speed; the y drifts (1 + 2) stay as they are.
        const CloudMove cloud{c.from, c.speed / 2, 2.0f, 1200, 80};
        // Leaving on the left: -159 moves 2 to -161, past -160, so the cloud reappears at 6480 +
        // 160 and its y is reset to the base 1200 instead of drifting.
        const engine::Vec2 to = stepCloud(cloud, 1.0f, 2.0f, c.direction, kWorld.width, kScale);
        EXPECT_FLOAT_EQ(to.x, c.to.x) << c.name;
        EXPECT_FLOAT_EQ(to.y, c.to.y) << c.name;
    }
}

TEST(WeatherMotion, SheetsScrollAndReturnToTheScreensCentre) {
    const engine::Vec2 centre(640, 480);
    // Rain: 480 - 2 x 480 x cos 0 = -480 is the lowest place a 480-high sheet keeps.
    EXPECT_EQ(stepRainSheet({640, 0}, 30, 0, 480, 1.0f, kVisible), engine::Vec2(640, -30));
    // -450 - 30 reaches -480 exactly, which already counts as gone: the sheet returns to the
    // centre rather than stopping at -480.
    EXPECT_EQ(stepRainSheet({640, -450}, 30, 0, 480, 1.0f, kVisible), centre);
    // Half the time step halves the move to 15, so the sheet stops at -465 and is kept.
    EXPECT_EQ(stepRainSheet({640, -450}, 30, 0, 480, 0.5f, kVisible), engine::Vec2(640, -465));

    // Fog, 320 wide at scale 4: gone at -640 drifting left, at 640 + 1280 drifting right.
    EXPECT_EQ(stepFogSheet({-630, 480}, -10, kDriftTowardsLeft, 320, 1.0f, kScale, kVisible), centre);
    EXPECT_EQ(stepFogSheet({-620, 480}, -10, kDriftTowardsLeft, 320, 1.0f, kScale, kVisible),
              engine::Vec2(-630, 480));
    // Fog's limits lie half its scaled width, 320 x 4 / 2 = 640, outside the screen: -630 - 10 =
    // -640 and 1915 + 5 = 1920 both reset, while -630 and 1915 are kept.
    EXPECT_EQ(stepFogSheet({1915, 480}, 5, kDriftTowardsRight, 320, 1.0f, kScale, kVisible), centre);
    EXPECT_EQ(stepFogSheet({1910, 480}, 5, kDriftTowardsRight, 320, 1.0f, kScale, kVisible), engine::Vec2(1915, 480));
}

TEST(WeatherMotion, TheGlowRunsAfterTheBallAndSettlesOnIt) {
    const engine::Vec2 shadow(3000, 2000);
    // Within one step's reach (about 7.2 away, speed 10) the glow lands on the shadow itself
    // instead of overshooting it.
    EXPECT_EQ(stepGlow({3006, 1996}, shadow, 10, 1.0f), shadow);
    const engine::Vec2 far(3100, 2000);
    const engine::Vec2 stepped = stepGlow(far, shadow, 10, 2.0f);
    EXPECT_EQ(stepped, headingStep({100, 0}, 10, NearVertical::Adjust).movedFrom(far, 2.0f));
    // 100 away with speed 10 and time 2 moves 20, from 3100 to 3080.
    EXPECT_NEAR(stepped.x, 3080, 1e-3);
}

TEST(WeatherMotion, OverlaysNeverShowTheirEdge) {
    const engine::Size overlay(1600, 1200);
    const struct {
        engine::Vec2 followed;
        engine::Vec2 placed;
    } cases[] = {
        {{3240, 1890}, {3240, 1890}},
        {{0, 0}, {800, 600}},
        {{6480, 3780}, {5680, 3180}},
    };
    for (const auto& c : cases) {
        // The centre is kept half the overlay (800, 600) inside each world edge: (0, 0) becomes
        // (800, 600) and the far corner becomes (5680, 3180).
        EXPECT_EQ(clampedOverlayPosition(c.followed, overlay, kWorld), c.placed);
    }
    // Larger than the world: the bounds cross and the smaller one is the lower.
    const engine::Vec2 crossed = clampedOverlayPosition({0, 0}, engine::Size(8000, 4000), kWorld);
    // For 8000 wide the lower bound 4000 exceeds the upper bound 6480 - 4000 = 2480, and 2480 is
    // returned; y likewise gives 3780 - 2000 = 1780.
    EXPECT_EQ(crossed, engine::Vec2(6480 - 4000, 3780 - 2000));
}

TEST(WeatherMotion, LightningLeansWithTheBall) {
    const struct {
        const char* name;
        engine::Vec2 shadowShare; ///< of the world's size
        engine::Vec2 lean;
    } cases[] = {
        {"left tenth, low", {0.05f, 0.2f}, {-0.4f, -0.1f}},
        {"at the tenth", {0.1f, 0.4f}, {-0.4f, -0.1f}},
        {"right of 90 %", {0.95f, 0.9f}, {0.4f, 0.1f}},
        {"between", {0.75f, 0.5f}, {0.25f, 0.0f}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 shadow(c.shadowShare.x * kWorld.width, c.shadowShare.y * kWorld.height);
        // The x lean runs from -0.4 at a tenth of the width to 0.4 at nine tenths and is held
        // beyond them; 0.75 gives -0.4 + 0.65 = 0.25.
        const engine::Vec2 lean = lightningLean(shadow, kWorld);
        EXPECT_NEAR(lean.x, c.lean.x, 1e-6) << c.name;
        EXPECT_NEAR(lean.y, c.lean.y, 1e-6) << c.name;
    }
    // In the left tenth a flash 48 wide sits 0.6 x 48 x 4 to the left of its spot.
    const engine::Vec2 placed = leanedFlashPosition({1588, 3416}, {-0.4f, -0.1f}, engine::Size(48, 120), kScale);
    // With lean (-0.4, -0.1) a 48 x 120 flash at (1588, 3416) lands at x 1472.8 and y 3392.
    EXPECT_NEAR(placed.x, 1588 - 0.6f * 48 * kScale, 1e-3);
    EXPECT_NEAR(placed.y, 3416 - 0.1f * 120 * 0.5f * kScale, 1e-3);
}

} // namespace
