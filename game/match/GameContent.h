#pragma once
// The game's constant content: figure-type factors, the 16 formations and their spots, the 64
// teams (looks, stats, names), the nine leagues, loading tips, month and round names, ball kinds
// and the story lines. Built into the program and never written.
//
// Every read goes through an accessor that checks its index. Indexes often come from saved keys,
// which a cloud restore or an edited file can leave stale, so an index outside its table writes
// one log line and reads row 0 instead of memory past the table.

#include "engine/foundation/Vec2.h"

/// One text in the three languages the game serves.
struct LocalizedText {
    const char* korean;
    const char* japanese;
    const char* english;

    /// The text for a language index: 0 Korean, 1 Japanese, any other value English.
    const char* in(int languageIndex) const;
};

/// What a figure's type does to its team's stats.
struct PlayerTypeStats {
    float powerFactor;   ///< figure power = team POW x this
    float speedFactor;   ///< figure speed = team SPEED x this
    float staminaFactor; ///< full stamina = team STEMINA x this
    /// Loft angle in degrees a kick by this figure starts with, and the divisor of the computer's
    /// shot power; 100 for the figures that never kick.
    float kickDivisor;
};

/// How a formation splits the ten field players; the goalkeeper comes on top.
struct FormationInfo {
    int forwards;
    int midfielders;
    int defenders;
    /// Display text only: it does not always follow the counts.
    const char* name;
};

/// Home spots, in pitch units, for team indexes 0..10 (the goalkeeper last) of a team that attacks
/// the right goal; a team attacking the left goal uses (GameContent::kPitchWidth - x, y).
struct FormationLayout {
    static constexpr int kSpotCount = 11;
    engine::Vec2 spots[kSpotCount];
};

/// A team's colours, all whole numbers stored as floats.
struct TeamLook {
    float skin; ///< skin slider value (10..190), turned into a tone by the skin formulas
    float shirtRed, shirtGreen, shirtBlue;    ///< 0..255
    float trunksRed, trunksGreen, trunksBlue; ///< 0..255
    float shirtStripes;  ///< 0 plain, 1 striped
    float trunksStripes; ///< 0 plain, 1 striped
};

/// A team's strength and price. Its POW is totalPower x powPercent / 100, and so on.
struct TeamStats {
    int tier; ///< 1..8
    int powPercent;
    int speedPercent;
    int staminaPercent; ///< the three percentages add up to 100
    int price;          ///< premium currency to choose the team at a campaign start
    int totalPower;     ///< 250..360
};

struct TeamNames {
    LocalizedText city;
    LocalizedText nickname;
};

/// How a ball flies, bounces and rolls.
struct BallKind {
    float kickFactor;       ///< multiplies the spin and the launch of every kick
    float horizontalBounce; ///< factor on the ground velocity at a bounce
    float verticalBounce;   ///< factor on the vertical speed at a bounce; negative: a fall turns into a rise
    float rollingFriction;  ///< factor on the ground velocity on every rolling step
    float goalkeeperFactor; ///< multiplies a goalkeeper's impact value
};

/// The content tables, read through checked accessors. Rows are 0-based except where said.
class GameContent {
public:
    /// Pitch units are pixels of the stadium picture, origin at the bottom left.
    static constexpr float kPitchWidth = 1620.0f;
    static constexpr float kPitchHeight = 945.0f;

    static constexpr int kPlayerTypeCount = 9;
    static constexpr int kFormationCount = 16;
    static constexpr int kTeamCount = 64;
    static constexpr int kTierCount = 8;
    static constexpr int kTeamsPerTier = 8; ///< teams 8(t - 1) .. 8t - 1 form tier t
    static constexpr int kLeagueCount = 9;
    static constexpr int kLoadingTipCount = 15;
    static constexpr int kMonthCount = 12;
    static constexpr int kRoundCount = 6;
    static constexpr int kBallKindCount = 7;
    static constexpr int kStoryCount = 3;
    static constexpr int kStorySlotCount = 8;

    // Figures and formations
    /// Takes the player type itself, 1 (forward) .. 9 (wastebasket), not a row number.
    static const PlayerTypeStats& playerTypeStats(int playerType);
    static const FormationInfo& formationInfo(int formation);
    static const FormationLayout& formationLayout(int formation);

    // Teams
    static const TeamLook& teamLook(int team);
    static const TeamStats& teamStats(int team);
    static const TeamNames& teamNames(int team);

    // Leagues, calendar and loading screens
    static const LocalizedText& leagueName(int league);
    /// The number of wins that takes the league.
    static int leagueRoundCount(int league);
    /// The league's gold prize, also the base of a single match's prize.
    static int leaguePrize(int league);
    static const LocalizedText& loadingTip(int tip);
    /// "Jan." .. "Dec.", the same in every language; month 0 is January.
    static const char* monthName(int month);
    /// Rounds of a knock-out draw, 0 the widest .. 5 the final. Korean for language index 0,
    /// English for every other (there are no Japanese round names).
    static const char* roundName(int round, int languageIndex);

    // Match conditions
    static const BallKind& ballKind(int kind);

    // Stories: eight line slots each, some of them empty; the lines shown are the filled slots
    // in order, and these two count only those.
    static int storyLineCount(int story);
    /// Line 0 .. storyLineCount - 1 of the story; a line past the last one logs and gives line 0.
    static const char* storyLine(int story, int line, int languageIndex);

private:
    /// `row` when it lies in 0..rowCount - 1; otherwise logs one line naming the table and gives 0.
    static int checkedRow(const char* table, int row, int rowCount);

    template <typename Row, int RowCount>
    static const Row& rowOf(const char* table, const Row (&rows)[RowCount], int row) {
        return rows[checkedRow(table, row, RowCount)];
    }
};
