#pragma once
// PlayerRules: the arithmetic of a match figure that needs no sprites: its tier, team stats from
// a table row, the picture clock, the values of a knock, and the stamina a catch costs and a
// rest gives back. Pure, in single precision, one float operation at a time in the order written.

/// Tier 1..10 from a team's total power (POW + SPEED + STEMINA, truncated): up to 260 is tier
/// 1, and each further 15 (or part of it) one tier more, up to 10 above 380.
int tierFromTotalPower(int total);

/// The total power a league opponent gains for the league matches already won ("Victory"):
/// 1, 2, 3, 4, 5 wins add 5, 10, 20, 30, 50; any other count adds nothing.
int leagueVictoryBonus(int victories);

/// One team stat from a team-table row: total x (percent / 100).
float teamStatFromRow(int totalPower, int percent);

/// How long each running picture stays, in seconds, for a figure of the speed in a team of
/// teamSpeed: (maxStamina / stamina) x (2 teamSpeed - speed) / (8 teamSpeed). Not finite when
/// a stat is 0 (a save whose keys were never written).
float runFrameSeconds(float stamina, float maxStamina, float teamSpeed, float speed);

/// Whole updates at 60 a second in a time, truncated; 0 for a time that is not finite.
int ticksFromSeconds(float seconds);

/// x mod m of the picture clock for x >= 0; a modulus of 0 reads as x.
int clockRemainder(int x, int m);

/// The picture a run of windows shows at frame counter F: k (1..count) when F & ~3 equals
/// k x spacing, so that counters stepping by 1, 2 or 4 all land in it; 0 otherwise.
int windowPicture(int frameCounter, int spacing, int count);

// A knock. `strength` is normally the attacker's power.

/// How high the figure flies, in points: int(strength x 0.5).
int knockHeightFor(float strength);
/// A third of the flight, in seconds: strength / 500.
float knockDurationFor(float strength);
/// Stamina lost, at least 1. A field figure loses int(strength) / 30 + attackerTier - tier; a
/// goalkeeper int(strength) / 5 + attackerTier - tier, times the ball kind's factor, truncated.
int knockDamage(float strength, int attackerTier, int tier, bool goalkeeper, float goalkeeperFactor);

/// Stamina a goalkeeper of the power loses for one catch: (5 power + 1000) / (power + 10) x 0.6.
float catchStaminaLoss(float power);

/// The run speed after a rest, which differs from the usual run speed factor:
/// (speed + 1) / (speed + 10) x (stamina / maxStamina) x 2.5 x (scale x 20 / 60).
float restedRunSpeed(float speed, float stamina, float maxStamina, int scale);
