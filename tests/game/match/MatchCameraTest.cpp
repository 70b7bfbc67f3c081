/*
 * Checks the camera's pure placement functions: where the pitch layer sits so the target is
 * centred without showing past the world's edges, where the camera aims when the ball is in the
 * air, and how the sun drifts against a move.
 */
#include "game/match/MatchCamera.h"

#include <gtest/gtest.h>

namespace {

const engine::Size kScreen(1280, 960);
const engine::Size kWorld(6480, 3780);

// Centre spot: 640 − 3240 puts the target at half the 1280-point screen width; near a corner the
// layer stops at 0 or at the screen size minus the world size.
TEST(MatchCamera, ThePitchLayerCentresTheTargetWithinTheWorldsEdges) {
    const struct {
        const char* name;
        engine::Vec2 target;
        engine::Vec2 layer;
    } cases[] = {
        {"centre spot", {3240, 1890}, {640 - 3240, 480 - 1890}},
        {"bottom-left corner", {100, 50}, {0, 0}},
        {"top-right corner", {6400, 3700}, {1280 - 6480, 960 - 3780}},
        {"left edge, middle height", {500, 2000}, {0, 480 - 2000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pitchLayerPositionFor(c.target, kScreen, kWorld), c.layer) << c.name;
    }
    // A world narrower than the screen is centred on it.
    EXPECT_EQ(pitchLayerPositionFor({0, 1890}, kScreen, engine::Size(1000, 3780)),
              engine::Vec2(140, 480 - 1890));
}

TEST(MatchCamera, TheTargetRidesHalfwayUpAHighBallAndTheSunDriftsAgainstTheMove) {
    // The ball's two heights differ by 200 and the expected target comes out at y 810.
    EXPECT_EQ(cameraTargetFor({500, 900}, {500, 700}), engine::Vec2(500, 810));
    EXPECT_EQ(sunshineDrift({1000, 1000}, {-100, 200}), engine::Vec2(1000 + 93, 1000 - 177));
}

} // namespace
