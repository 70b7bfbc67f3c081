#pragma once
// The exhibition picks of the team selection: each side's team, the hair of its three featured
// players (the figures on its card) and a random formation; in 1P vs CPU the computer's team.

#include "game/match/GameContent.h"
#include "game/screens/FigureHair.h"
#include "game/screens/SaveWriteList.h"

#include <array>
#include <random>

/// The figures' hair of every card, by team index.
using TeamCardHair = std::array<CardHair, GameContent::kTeamCount>;

/// Side 1 or 2: "1pType" / "2pType" = `team`, the side's "ExHair%d..." keys from the card's
/// figures 0..2, then "1pFormation" / "2pFormation" drawn from 0..15.
SaveWriteList exhibitionSideWrites(int side, int team, const CardHair& card, std::mt19937& random);

/// The computer's team in 1P vs CPU: uniform over the teams of tiers 1..`shownTier` other than
/// the player's `playerTeam`.
int pickComputerTeam(int playerTeam, int shownTier, std::mt19937& random);

/// All of a 1P vs CPU pick, in the order of its draws: the player's side, the computer's team,
/// the computer's side.
SaveWriteList versusComputerWrites(int playerTeam, int shownTier, const TeamCardHair& cards, std::mt19937& random);
