#pragma once
// The career's tiers: a team's tier follows from the sum of its three stats, and the tier sets
// the gold price of a normal training, which doubles with every normal training bought since the
// last league match; a special training costs 2^(special trainings bought) in the premium
// currency whatever the tier.

/// The tier of a stat total "POW" + "SPEED" + "STEMINA": 1 for 260 or less, then one more for
/// every 15 points up to 10 for 381 or more.
int tierForTotal(int total);

struct TierPrices {
    int tier;
    int goldPrice; ///< next normal training, in gold
    int zellPrice; ///< next special training, in the premium currency
};

/// The tier of the total and the two prices after `normalBought` normal and `specialBought`
/// special trainings: the tier's base (300, 500, 700, 1000, 1400, 1900, 2500, 3200, 4000, 5000
/// gold) x 2^normalBought, and 2^specialBought. Each is made in single precision and truncated;
/// a price beyond the int range (23 or more doublings of 300) is INT_MAX.
TierPrices tierPrices(int total, int normalBought, int specialBought);
