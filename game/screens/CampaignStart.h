#pragma once
// A new campaign with the team picked on the selection screen: the keys it writes, in order,
// and the one-time registration of the team for PVP on the first campaign.

#include "game/screens/FigureHair.h"
#include "game/screens/SaveStore.h"
#include "game/screens/SaveWriteList.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <random>

struct CampaignStart {
    /// False when the premium amount is below the team's price: nothing is written.
    bool accepted = false;
    SaveWriteList writes;
    /// The stat total reported to the team-power leaderboard (board 2) on the first campaign,
    /// after the first `reportAfter` writes (between "PVPIndex" and the PVP hair copy).
    std::optional<int> reportedPower;
    std::size_t reportAfter = 0;

    /// Writes everything in order, calling `report` with the power at its place.
    void apply(SaveStore& save, const std::function<void(int power)>& report) const;
};

/// The "UnlockLeague" a campaign started while the selection's counter shows `shownTier` writes:
/// 1 for tiers 3 and 4, then 2..5 for tiers 5..8; none (the key is left alone) for 1 and 2.
std::optional<int> unlockLeagueForTier(int shownTier);

/// Starts a campaign with `team` (0..63), picked while the counter showed `shownTier`, names in
/// `languageIndex`, `card` the hair of the three figures on the team's card. Reads the premium
/// amount, "ExMAXTier", the goal counts with the two top scorers' hair (picture checked 1..70)
/// and skin (checked 0..255), "PVPCheck" and "FormationType" before writing anything. Players
/// 5..10 get random hair, drawn in player order.
CampaignStart startCampaign(int team, int shownTier, int languageIndex, const CardHair& card, const SaveStore& save,
                            std::mt19937& random);
