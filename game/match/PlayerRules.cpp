/*
 * Works out a figure's tier, its team stats, the picture-clock arithmetic, the values of a knock
 * and the stamina costs. Every function is pure and keeps no state.
 */
#include "game/match/PlayerRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kTopTierTotal = 260; // the most total power tier 1 has
constexpr int kTierStep = 15;
constexpr int kHighestTier = 10;
constexpr float kUpdatesPerSecond = 60.0f;

} // namespace

int tierFromTotalPower(int total) {
    int tier = 1;
    // Each limit crossed adds a tier. For example, 261 passes 260 and gives tier 2, 276 gives tier
    // 3, and any total above 380 gives tier 10.
    for (int limit = kTopTierTotal; total > limit && tier < kHighestTier; limit += kTierStep) {
        ++tier;
    }
    return tier;
}

int leagueVictoryBonus(int victories) {
    constexpr int kBonuses[] = {5, 10, 20, 30, 50};
    // Only counts 1 to 5 index the table, so no other count reads past it.
    return victories >= 1 && victories <= 5 ? kBonuses[victories - 1] : 0;
}

float teamStatFromRow(int totalPower, int percent) {
    return static_cast<float>(totalPower) * (static_cast<float>(percent) / 100.0f);
}

float runFrameSeconds(float stamina, float maxStamina, float teamSpeed, float speed) {
    // Nothing guards the divisions here; a stamina or teamSpeed of 0 gives a value that is not
    // finite.
    return (maxStamina / stamina) * (2.0f * teamSpeed - speed) / (8.0f * teamSpeed);
}

int ticksFromSeconds(float seconds) {
    const float ticks = seconds * kUpdatesPerSecond;
    // Converting a float outside int's range is undefined; no real duration comes near it.
    if (!std::isfinite(ticks) || std::fabs(ticks) >= static_cast<float>(std::numeric_limits<int>::max())) {
        return 0;
    }
    return static_cast<int>(ticks);
}

int clockRemainder(int x, int m) {
    return m == 0 ? x : x % m;
}

int windowPicture(int frameCounter, int spacing, int count) {
    // Clearing the low two bits maps F = 13 to 12, which with spacing 12 gives picture 1. F = 16
    // gives 0.
    const int windowStart = frameCounter & ~3;
    if (windowStart % spacing != 0) {
        return 0;
    }
    const int picture = windowStart / spacing;
    return picture >= 1 && picture <= count ? picture : 0;
}

int knockHeightFor(float strength) {
    return static_cast<int>(strength * 0.5f);
}

float knockDurationFor(float strength) {
    return strength / 500.0f;
}

int knockDamage(float strength, int attackerTier, int tier, bool goalkeeper, float goalkeeperFactor) {
    // Truncating first makes strength 95.9 give 95 / 30 = 3.
    const int whole = static_cast<int>(strength);
    const int damage = goalkeeper
                           ? static_cast<int>(static_cast<float>(whole / 5 + attackerTier - tier) * goalkeeperFactor)
                           : whole / 30 + attackerTier - tier;
    return std::max(damage, 1);
}

float catchStaminaLoss(float power) {
    return (power * 5.0f + 1000.0f) / (power + 10.0f) * 0.6f;
}

float restedRunSpeed(float speed, float stamina, float maxStamina, int scale) {
    return (speed + 1.0f) / (speed + 10.0f) * (stamina / maxStamina) * 2.5f *
           (static_cast<float>(scale) * 20.0f / 60.0f);
}
