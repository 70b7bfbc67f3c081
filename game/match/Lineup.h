#pragma once
// How a team lines up for a match: the type of each member under a formation, who takes the
// kick-off, and the skin tones of a computer-picked side.

#include "engine/foundation/Color.h"
#include "engine/foundation/Vec2.h"
#include "game/match/GameContent.h"
#include "game/match/Player.h"

#include <cstdint>
#include <vector>

/// Team indexes 0..9 are the field players, 10 the goalkeeper.
constexpr int kGoalkeeperIndex = 10;

/// The type of team member `teamIndex` under `formation`: forwards first, then midfielders, then
/// defenders up to index 9; index 10 keeps goal.
PlayerType lineupType(int teamIndex, const FormationInfo& formation);

/// The index of the position nearest to `centre`. A later position replaces the best so far only
/// when it is strictly nearer, so a tie keeps the lower index; -1 for an empty list.
int nearestTo(const std::vector<engine::Vec2>& positions, const engine::Vec2& centre);

/// A skin tone as red, green and blue floats 0..255.
struct SkinTone {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;

    /// The tint as whole numbers, truncated.
    engine::Color3B color() const;
};

/// The tone of the skin slider value, each channel (the slider's red and green curves, the value
/// itself as blue) moved by its own offset u x 2^-32 x 20 - 10 (-10 up to just under 10) for one
/// raw 32-bit draw u, and clamped to 0..255. Draws are taken red, green, blue.
SkinTone jitteredSkinTone(float sliderValue, uint32_t redDraw, uint32_t greenDraw, uint32_t blueDraw);
