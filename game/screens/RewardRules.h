#pragma once
// The career-end reward the title pays in the premium currency, from the finished team's stat
// total S = "POW" + "SPEED" + "STEMINA".

/// Which pop-up the title shows for the reward.
enum class RewardPopup {
    NONE,     ///< not a career end: no pop-up, no reward
    RECEIVED, ///< career over with a reward: two lines and the amount
    TOO_LOW,  ///< career over without one: the two "too low" lines
    ENDING,   ///< all leagues won: two lines and the amount, also when it is 0
};

struct CareerReward {
    RewardPopup popup;
    int amount;
};

/// The reward for "EventType" `eventType` (4 all leagues won, 2 career over) and "RetireType"
/// `retireType`. All leagues won: max(3S - 780, 0). Career over: q = (S - 250) / 10 (integer
/// division), v = 2 x q^1.2 in single precision, truncated (0 for negative q), halved
/// (truncated) after a retirement from the title; below 1 there is no reward. Amounts beyond the
/// int range are INT_MAX.
CareerReward careerReward(int statTotal, int eventType, int retireType);
