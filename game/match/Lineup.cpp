/*
 * Gives each team index a player type from the formation's counts, finds the position nearest a
 * point, and builds a skin tone from the slider value with three jittered, clamped channels.
 */
#include "game/match/Lineup.h"

#include "game/match/MatchFormulas.h"
#include "game/match/MatchRandom.h"

#include <algorithm>

namespace {

constexpr float kJitterRange = 20.0f;
constexpr float kJitterOffset = 10.0f;
constexpr float kChannelMax = 255.0f;

// Example: channel 250 with a draw near 2^32 gives about 260, which is clamped to 255. A draw of 0
// gives 240.
float jittered(float channel, uint32_t draw) {
    const float offset = static_cast<float>(unitFraction(draw)) * kJitterRange - kJitterOffset;
    return std::clamp(channel + offset, 0.0f, kChannelMax);
}

} // namespace

PlayerType lineupType(int teamIndex, const FormationInfo& formation) {
    if (teamIndex < formation.forwards) {
        return PlayerType::FORWARD;
    }
    if (teamIndex < formation.forwards + formation.midfielders) {
        return PlayerType::MIDFIELDER;
    }
    // With 3 forwards and 4 midfielders, indexes 0..2 are forwards, 3..6 midfielders and 7..9
    // defenders. Any index from 10 up is the goalkeeper.
    return teamIndex < kGoalkeeperIndex ? PlayerType::DEFENDER : PlayerType::GOALKEEPER;
}

int nearestTo(const std::vector<engine::Vec2>& positions, const engine::Vec2& centre) {
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
        const float distance = positions[i].distance(centre);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

engine::Color3B SkinTone::color() const {
    // Each channel is already clamped to 0..255, so the casts only drop the fraction.
    return engine::Color3B(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue));
}

SkinTone jitteredSkinTone(float sliderValue, uint32_t redDraw, uint32_t greenDraw, uint32_t blueDraw) {
    return {jittered(skinRedFromSlider(sliderValue), redDraw), jittered(skinGreenFromSlider(sliderValue), greenDraw),
            jittered(sliderValue, blueDraw)};
}
