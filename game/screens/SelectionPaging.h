#pragma once
// The team selection's pages: 64 team cards of 304 points side by side, one page of 8 cards
// (2432 points) per tier, a tier counter that follows the scroll offset, arrows that jump a page,
// and the exhibition lock of cards above the best tier reached in a campaign.

/// The tier counter for the scroll view's content offset x (points): the page under the view's
/// left edge, integer part of |x| / 2432 + 1; a bounce past either end reads no further than the
/// first or last tier.
int tierFromOffset(float offsetX);

/// The counter after an arrow: direction 1 goes to the previous tier (from 1 to 8), 2 to the next
/// (from 8 to 1); any other direction leaves it.
int tierAfterArrow(int shownTier, int direction);

/// The content offset x that puts the first card of `tier` at the view's left edge.
float offsetForTier(int tier);

/// In the exhibition modes a card is locked when its tier lies above "ExMAXTier" (team index at
/// least 8 x "ExMAXTier"): with 0 every card is locked, with 8 or more none.
bool exhibitionCardLocked(int team, int exMaxTier);
