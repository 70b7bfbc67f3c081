/*
 * Builds the stadium's rectangles by scaling fixed pitch-unit coordinates by the pitch scale. It
 * also turns a world height into a draw depth and a world point into a mini-map point.
 */
#include "game/match/PitchGeometry.h"

namespace {

engine::Rect scaled(float x, float y, float width, float height, float s) {
    return {x * s, y * s, width * s, height * s};
}

} // namespace

PitchZones pitchZones(float s, const engine::Size& pitchSize) {
    PitchZones zones;
    // The end zones run over y 90..402 and 543..855, leaving 402..543 between them for the goal
    // mouth. The bands start at x 102, so they overlap the left end zones over 102..106.
    zones.topBand = scaled(102, 855, 1416, 100, s);
    zones.bottomBand = scaled(102, 0, 1416, 90, s);
    zones.leftUpperEnd = scaled(0, 543, 106, 312, s);
    zones.leftLowerEnd = scaled(0, 90, 106, 312, s);
    zones.rightUpperEnd = scaled(1514, 543, 100, 312, s);
    zones.rightLowerEnd = scaled(1514, 90, 100, 312, s);
    zones.goalFrames = goalFrameRects(s);
    zones.leftKeeperBox = scaled(106, 371, 54, 203, s);
    zones.rightKeeperBox = scaled(1460, 371, 54, 203, s);
    zones.world = scaled(0, 0, pitchSize.width, pitchSize.height, s);
    return zones;
}

int pitchDepth(float worldY, float pitchHeight, float pitchScale) {
    // With height 945, scale 0.5 and worldY 100.4, the result is 472.5 - 100.4 = 372.1, which
    // truncates to 372.
    return static_cast<int>(pitchHeight * pitchScale - worldY);
}

engine::Vec2 miniMapPoint(const engine::Vec2& world, const engine::Size& worldSize, const engine::Size& mapSize) {
    return {world.x / worldSize.width * mapSize.width, world.y / worldSize.height * mapSize.height};
}
