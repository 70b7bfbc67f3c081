/*
 * Pins the pitch geometry helpers to exact numbers at a scale of 4 on a 1620 by 945 pitch.
 * pitchZones is checked for which of its six edge zones holds each sample point, along with its
 * keeper boxes, world rectangle and right goal mouth. pitchDepth is checked for draw order by
 * height, and miniMapPoint for how world points land on the map.
 */
#include "game/match/PitchGeometry.h"

#include <gtest/gtest.h>

namespace {

// Pitch points and the expected rectangles are multiplied by this to get world units.
constexpr float kScale = 4.0f;

TEST(PitchGeometry, EndZonesCoverTheEndLinesButNotBeyond) {
    const PitchZones zones = pitchZones(kScale, engine::Size(1620, 945));
    const struct {
        const char* name;
        engine::Vec2 pitchPoint;
        const engine::Rect* zone; ///< the one zone of the six that holds it, or none
    } cases[] = {
        {"x 0 on the left end line", {0, 300}, &zones.leftLowerEnd},
        {"left end, above the goal", {50, 700}, &zones.leftUpperEnd},
        {"the right zones end at 1614", {1614, 300}, &zones.rightLowerEnd},
        {"x 1616 on the right end line", {1616, 300}, nullptr},
        {"a corner square outside the bands", {100, 80}, nullptr},
        {"top band", {800, 900}, &zones.topBand},
        {"bottom band edge", {800, 90}, &zones.bottomBand},
    };
    // All six zones are listed, so each sample must lie in its listed zone and in no other; a null
    // entry means none of the six may hold it.
    const engine::Rect* all[] = {&zones.topBand,       &zones.bottomBand,    &zones.leftUpperEnd,
                                 &zones.leftLowerEnd,  &zones.rightUpperEnd, &zones.rightLowerEnd};
    for (const auto& c : cases) {
        // For example, pitch x 1614 becomes world 6456, inside the right lower end, while 1616
        // becomes 6464 and lies outside every zone.
        const engine::Vec2 world = c.pitchPoint * kScale;
        for (const engine::Rect* zone : all) {
            EXPECT_EQ(zone->containsPoint(world), zone == c.zone) << c.name;
        }
    }
    EXPECT_TRUE(zones.leftKeeperBox.equals(engine::Rect(106 * kScale, 371 * kScale, 54 * kScale, 203 * kScale)));
    EXPECT_TRUE(zones.rightKeeperBox.equals(engine::Rect(1460 * kScale, 371 * kScale, 54 * kScale, 203 * kScale)));
    EXPECT_TRUE(zones.world.equals(engine::Rect(0, 0, 1620 * kScale, 945 * kScale)));
    EXPECT_TRUE(zones.goalFrames.rightMouth.equals(engine::Rect(1514 * kScale, 409 * kScale, 16 * kScale, 127 * kScale)));
}

TEST(PitchGeometry, LowerOnTheScreenIsDrawnInFront) {
    EXPECT_EQ(pitchDepth(0.0f, 945.0f, kScale), 3780);
    // Both results fit 945 x 4 minus y: 3780 - 0 = 3780, and 3780 - 1890.6 = 1889.4.
    EXPECT_EQ(pitchDepth(1890.6f, 945.0f, kScale), 1889); // truncated towards zero
    EXPECT_GT(pitchDepth(100.0f, 945.0f, kScale), pitchDepth(200.0f, 945.0f, kScale));
}

TEST(PitchGeometry, MiniMapScalesTheWorldOntoTheMap) {
    const engine::Size world(6480, 3780);
    const engine::Size map(162, 95);
    // Each axis scales on its own: 6480 maps to 162 and 3780 to 95, so the middle 3240, 1890 lands
    // at 81, 47.5.
    const engine::Vec2 corner = miniMapPoint({6480, 3780}, world, map);
    EXPECT_FLOAT_EQ(corner.x, 162);
    EXPECT_FLOAT_EQ(corner.y, 95);
    const engine::Vec2 middle = miniMapPoint({3240, 1890}, world, map);
    EXPECT_FLOAT_EQ(middle.x, 81);
    EXPECT_FLOAT_EQ(middle.y, 47.5f);
    EXPECT_EQ(miniMapPoint({0, 0}, world, map), engine::Vec2(0, 0));
}

} // namespace
