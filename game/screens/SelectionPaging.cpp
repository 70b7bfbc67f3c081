/*
 * Maps the team selection's horizontal scroll offset to a tier counter and back, steps that
 * counter with the two arrows, and decides which cards the exhibition locks; every result is
 * bounded by GameContent's tier count.
 */
#include "game/screens/SelectionPaging.h"

#include "game/match/GameContent.h"

#include <cmath>

namespace {

constexpr float kPageWidth = 2432.0f; // 8 cards of 304 points
constexpr int kPreviousTier = 1;
constexpr int kNextTier = 2;

} // namespace

int tierFromOffset(float offsetX) {
    // The sign is dropped, so a drag to the left (negative x) and a bounce past the left end both
    // count pages the same way.
    const float pages = std::fabs(offsetX) / kPageWidth;
    // Whole pages below the last index give that page plus one, and anything further is held at
    // the last tier: -5000 gives 2.06 pages and tier 3, while -20000 gives kTierCount.
    return pages < GameContent::kTierCount - 1 ? static_cast<int>(pages) + 1 : GameContent::kTierCount;
}

int tierAfterArrow(int shownTier, int direction) {
    if (direction == kPreviousTier) return shownTier <= 1 ? GameContent::kTierCount : shownTier - 1;
    if (direction == kNextTier) return shownTier >= GameContent::kTierCount ? 1 : shownTier + 1;
    return shownTier;
}

// Tier 1 sits at offset 0 and each later tier one page further left: tier 3 gives -4864.
float offsetForTier(int tier) { return (1 - tier) * kPageWidth; }

// Integer division turns the team index into a 0-based tier, which is locked once it reaches
// exMaxTier.
bool exhibitionCardLocked(int team, int exMaxTier) { return team / GameContent::kTeamsPerTier >= exMaxTier; }
