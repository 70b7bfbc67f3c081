#pragma once
// The six trainings of the career hub: a normal and a special one for each of the three team
// stats. A normal training costs gold and moves stat points (the trained stat +3, the other two
// -1 each); a special one costs the premium currency and adds 1 to the trained stat.
//
// Kinds are numbered as the hub's buttons: kind / 2 is the stat (0 "POW", 1 "SPEED",
// 2 "STEMINA"), kind % 2 the form (1 normal, 0 special).

#include "game/screens/TierRules.h"

#include <array>

constexpr int kTrainingKindCount = 6;

/// POW, SPEED and STEMINA, in that order.
using TeamStatValues = std::array<int, 3>;

/// Which training is open (true) or locked, by kind.
using TrainingLocks = std::array<bool, kTrainingKindCount>;

inline int trainedStat(int kind) { return kind / 2; }
inline bool isNormalTraining(int kind) { return kind % 2 == 1; }

/// The most a stat shows and keeps: its three digits (the PVP code packs three per stat).
constexpr int kStatCeiling = 999;

/// The stats as the training of `kind` would leave them. A gain stops at 999 (998 + 3 gives
/// 999); a stat already above it keeps its value. Losses have no floor but the int's.
TeamStatValues statsAfterTraining(const TeamStatValues& stats, int kind);

/// How the pop-up colours a stat's after-value: the trained stat green, the two others red after
/// a normal training, white otherwise.
enum class AfterValueTint {
    PLAIN,
    GAIN,
    LOSS,
};
AfterValueTint afterValueTint(int kind, int stat);

/// The stat bounds. While a stat is at 30 or less, the normal trainings of the stats above 30 are
/// locked (those at 30 or less stay open); a stat at 999 or more locks its normal and special
/// trainings, whatever the other stats. Applied when the hub is built, after every training and
/// whenever it enables its buttons.
TrainingLocks trainingLocks(const TeamStatValues& stats);

/// What a training is paid from and counted in.
struct TrainingWallet {
    int gold = 0;
    int zell = 0;          ///< the premium currency
    int normalBought = 0;  ///< "BuyCount"
    int specialBought = 0; ///< "BuyCount2"
};

struct TrainingOutcome {
    /// False when the training is locked by the bounds or the amount is short; the stats and
    /// the wallet are then returned unchanged.
    bool accepted;
    TeamStatValues stats;
    TrainingWallet wallet;
};

/// OK of the training pop-up: pays the form's price from `prices`, moves the stats and counts
/// the training. Paying exactly the price leaves 0.
TrainingOutcome train(const TeamStatValues& stats, const TrainingWallet& wallet, const TierPrices& prices, int kind);
