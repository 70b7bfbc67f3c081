/*
 * Computes the career-end reward: careerReward picks the branch from the event type, and
 * careerOverAmount applies the career-over formula.
 */
#include "game/screens/RewardRules.h"

#include "game/shell/SaturatedInt.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEventCareerOver = 2;
constexpr int kEventAllLeaguesWon = 4;
constexpr int kRetiredFromTitle = 1;

constexpr long long kEndingFactor = 3;
constexpr long long kEndingOffset = 780;
constexpr int kCareerBase = 250;
constexpr int kCareerStep = 10;
constexpr float kCareerExponent = 1.2f;

int careerOverAmount(int statTotal, int retireType) {
    // The subtraction is done in long long, so a stat total near INT_MIN cannot overflow. For S =
    // 400, q = 15 and 2 × 15^1.2 ≈ 51.6 truncates to 51, or 25 after a retirement from the title.
    const int q = static_cast<int>((static_cast<long long>(statTotal) - kCareerBase) / kCareerStep);
    // Division truncates toward zero, so totals 241..249 give q = 0 and an amount of 0; only
    // totals of 240 or less take this branch.
    if (q < 0) return 0;
    const int v = saturatedInt(2.0f * std::pow(static_cast<float>(q), kCareerExponent));
    return retireType == kRetiredFromTitle ? v / 2 : v;
}

} // namespace

CareerReward careerReward(int statTotal, int eventType, int retireType) {
    if (eventType == kEventAllLeaguesWon) {
        // 3S is computed in long long. For S = 300 the amount is 120; for S = 260 it is max(0, 0)
        // = 0, yet it still shows the ENDING pop-up.
        const long long amount = std::max(kEndingFactor * statTotal - kEndingOffset, 0LL);
        return {RewardPopup::ENDING, clampedToInt(amount)};
    }
    if (eventType != kEventCareerOver) return {RewardPopup::NONE, 0};
    const int amount = careerOverAmount(statTotal, retireType);
    // A career-over amount of 0 becomes the TOO_LOW pop-up with no payment.
    return amount >= 1 ? CareerReward{RewardPopup::RECEIVED, amount} : CareerReward{RewardPopup::TOO_LOW, 0};
}
