/*
 * Applies the training rules to plain values: which kinds are open, what a training does to the
 * three stats, and how a paid training changes the wallet. train checks trainingLocks and the
 * price before statsAfterTraining moves the stats, so a refused training changes nothing.
 */
#include "game/screens/TrainingRules.h"

#include "game/shell/SaturatedInt.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr int kNormalGain = 3;
constexpr int kNormalLoss = 1;
constexpr int kSpecialGain = 1;
// At or below this a stat is "low": while one is, only the low stats' normal trainings are open.
constexpr int kLowStat = 30;

// Normal kinds are odd and special kinds are even; for example, stat 1 has normal kind 3 and
// special kind 2.
int normalKind(int stat) { return stat * 2 + 1; }
int specialKind(int stat) { return stat * 2; }

} // namespace

TeamStatValues statsAfterTraining(const TeamStatValues& stats, int kind) {
    TeamStatValues after = stats;
    const int trained = trainedStat(kind);
    const int gain = isNormalTraining(kind) ? kNormalGain : kSpecialGain;
    after[trained] = std::max(stats[trained], std::min(saturatingAdd(stats[trained], gain), kStatCeiling));
    if (isNormalTraining(kind)) {
        for (int stat = 0; stat < 3; ++stat) {
            // The loss applies to both other stats even when the gain was capped.
            if (stat != trained) after[stat] = saturatingAdd(after[stat], -kNormalLoss);
        }
    }
    return after;
}

AfterValueTint afterValueTint(int kind, int stat) {
    if (stat == trainedStat(kind)) return AfterValueTint::GAIN;
    return isNormalTraining(kind) ? AfterValueTint::LOSS : AfterValueTint::PLAIN;
}

TrainingLocks trainingLocks(const TeamStatValues& stats) {
    TrainingLocks open;
    open.fill(true);
    const bool anyLow = std::any_of(stats.begin(), stats.end(), [](int value) { return value <= kLowStat; });
    for (int stat = 0; stat < 3; ++stat) {
        // While any stat is low, a normal training stays open only for a low stat, and specials
        // ignore the low rule. For example, stats 25, 40, 50 leave only normal kind 1 open among
        // the normals.
        if (anyLow) open[normalKind(stat)] = stats[stat] <= kLowStat;
        // Whatever the low stats open, a full stat's trainings would take the price for no gain.
        if (stats[stat] >= kStatCeiling) {
            open[normalKind(stat)] = false;
            open[specialKind(stat)] = false;
        }
    }
    return open;
}

TrainingOutcome train(const TeamStatValues& stats, const TrainingWallet& wallet, const TierPrices& prices, int kind) {
    assert(kind >= 0 && kind < kTrainingKindCount && "train: no such training");
    const bool normal = isNormalTraining(kind);
    const int amount = normal ? wallet.gold : wallet.zell;
    const int price = normal ? prices.goldPrice : prices.zellPrice;
    // Either refusal returns before anything is paid; for example, 80 gold against a price of 100
    // is refused.
    if (!trainingLocks(stats)[kind] || amount < price) return {false, stats, wallet};

    TrainingWallet paid = wallet;
    if (normal) {
        paid.gold -= price;
        paid.normalBought = saturatingAdd(paid.normalBought, 1);
    } else {
        paid.zell -= price;
        paid.specialBought = saturatingAdd(paid.specialBought, 1);
    }
    return {true, statsAfterTraining(stats, kind), paid};
}
