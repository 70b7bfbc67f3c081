/*
 * Maps a stat total to a tier through a table of upper bounds, then prices the next normal
 * training from that tier's base price and the next special training from the count alone. Both
 * prices double with each purchase, computed as powers of two in float and saturated into int.
 */
#include "game/screens/TierRules.h"

#include "game/shell/SaturatedInt.h"

#include <climits>
#include <cmath>

namespace {

struct TierRow {
    int highestTotal; // the last total of the tier
    int basePrice;
};
// Each row holds a tier's highest total and base gold price; the last bound is INT_MAX, so the
// search in tierForTotal always stops by the tenth row.
constexpr TierRow kTiers[] = {
    {260, 300}, {275, 500}, {290, 700}, {305, 1000}, {320, 1400},
    {335, 1900}, {350, 2500}, {365, 3200}, {380, 4000}, {INT_MAX, 5000},
};
} // namespace

int tierForTotal(int total) {
    // Tiers are 1-based, and the loop climbs while the total exceeds the current row's bound: 276
    // is above 260 and 275 but not above 290, giving tier 3.
    int tier = 1;
    while (total > kTiers[tier - 1].highestTotal) ++tier;
    return tier;
}

TierPrices tierPrices(int total, int normalBought, int specialBought) {
    const int tier = tierForTotal(total);
    // ldexp(1, n) is 2^n, so two normal trainings bought at tier 3 give 4 x 700 = 2800 gold.
    const float goldPrice = std::ldexp(1.0f, normalBought) * static_cast<float>(kTiers[tier - 1].basePrice);
    return {tier, saturatedInt(goldPrice), saturatedInt(std::ldexp(1.0f, specialBought))};
}
