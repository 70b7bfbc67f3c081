/*
 * Drives the league-end ceremony. A chase point steps around a scaled lap rectangle, each winner
 * takes an angle towards it and a per-frame step from that angle, and the ceremony closes by
 * naming the next league and paying the league's prize.
 */
#include "game/screens/CeremonyRules.h"

#include "game/match/GameContent.h"
#include "game/shell/SaturatedInt.h"

#include <cmath>

namespace {

// The lap in stadium pixels.
constexpr CeremonyLap kLap{1510, 850, 110, 90};
constexpr float kLapStep = 5;
// "UnlockLeague" once every league is won.
constexpr int kAllLeaguesOpen = GameContent::kLeagueCount;
constexpr double kPi = 3.14159265358979323846;

} // namespace

CeremonyLap ceremonyLap(float worldScale) {
    return {kLap.right * worldScale, kLap.top * worldScale, kLap.left * worldScale, kLap.bottom * worldScale};
}

LapTarget lapStart(const CeremonyLap& lap) { return {{lap.right, lap.top}, LapSide::DOWN_RIGHT}; }

void stepLapTarget(LapTarget& target, const CeremonyLap& lap) {
    engine::Vec2& p = target.position;
    // Turning relies on exact float equality, which holds because each step of 5 lands on the
    // corners. Away from a corner the side is kept unchanged.
    if (p.x == lap.right) {
        if (p.y == lap.top) target.side = LapSide::DOWN_RIGHT;
        else if (p.y == lap.bottom) target.side = LapSide::LEFT_BOTTOM;
    } else if (p.x == lap.left) {
        if (p.y == lap.bottom) target.side = LapSide::UP_LEFT;
        else if (p.y == lap.top) target.side = LapSide::RIGHT_TOP;
    }
    switch (target.side) {
    case LapSide::DOWN_RIGHT:
        p.y -= kLapStep;
        break;
    case LapSide::LEFT_BOTTOM:
        p.x -= kLapStep;
        break;
    case LapSide::UP_LEFT:
        p.y += kLapStep;
        break;
    case LapSide::RIGHT_TOP:
        p.x += kLapStep;
        break;
    }
}

float ceremonyAngleTowards(const engine::Vec2& from, const engine::Vec2& to) {
    // atan2 of from minus to points away from the target, and adding 180 turns it round. From
    // (0,0) to (0,10), atan2 gives -90, so the angle is 90. Straight right gives 360 rather than
    // 0.
    const double degrees = std::atan2(from.y - to.y, from.x - to.x) * 180.0 / kPi;
    return static_cast<float>(degrees) + 180.0f;
}

engine::Vec2 ceremonyStep(float angleDegrees, float speed) {
    const float radians = static_cast<float>(angleDegrees * kPi / 180.0);
    const float a = angleDegrees;
    float dx = speed * std::cos(radians);
    if ((a > 89 && a <= 90) || (a >= 270 && a < 271)) {
        dx = 0;
    } else if ((a > 90 && a <= 91) || (a >= 269 && a < 270)) {
        dx = 2 * dx;
    }
    return {dx, speed * std::sin(radians)};
}

std::optional<int> nextLeagueNamed(int unlockLeague, int selectLeague) {
    // Winning league 8 gives 9, which is not below kLeagueCount, so the victory line is said
    // instead.
    if (unlockLeague == kAllLeaguesOpen || selectLeague + 1 >= GameContent::kLeagueCount) return std::nullopt;
    return selectLeague + 1;
}

int goldAfterLeaguePrize(int gold, int selectLeague) {
    // The prize is added with saturation, so the total stops at the int maximum instead of
    // wrapping.
    return saturatingAdd(gold, GameContent::leaguePrize(selectLeague));
}
