#pragma once
// TeamTable: the contents of a team table ("ui/teamtable.png", drawn at twice its size) that the
// match list and the formation screen show: three featured players in the team's skin, uniform
// and hair, the two name lines and the three team values. Positions are the table picture's own
// pixels. The looks are read here once (a team-table row, or the own team from the save), so the
// screens that show a team agree on how.

#include "engine/foundation/Color.h"
#include "game/screens/FigureHair.h"
#include "game/screens/SaveStore.h"

#include <array>
#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

/// How a team's three featured players look.
struct TeamTableLook {
    std::array<engine::Color3B, 3> skins;
    engine::Color3B shirt;
    engine::Color3B trunks;
    int shirtStripes = 0; ///< 1 striped, anything else plain
    int trunksStripes = 0;
    CardHair hair;
};

/// What a team table says: the two name lines and power, speed and stamina.
struct TeamTableTexts {
    std::string line1;
    std::string line2;
    int power = 0;
    int speed = 0;
    int stamina = 0;
};

/// The nodes a team table was given; each is a child of the table (the uniform and hair of the
/// bodies).
struct TeamTableNodes {
    std::array<engine::Sprite*, 3> bodies{};
    std::array<engine::Sprite*, 3> shirts{};
    std::array<engine::Sprite*, 3> trunks{};
    std::array<engine::Sprite*, 3> hairs{};
    engine::Label* line1 = nullptr;
    engine::Label* line2 = nullptr;
    engine::Label* power = nullptr;
    engine::Label* speed = nullptr;
    engine::Label* stamina = nullptr;
};

/// Team-table row `team` (checked by the content tables) in its colours, with the given hair.
TeamTableLook teamRowLook(int team, const CardHair& hair);
/// The row's city and nickname in the device's language, and its three values (the total power
/// shared out by the row's percentages).
TeamTableTexts teamRowTexts(int team);

/// Which saved team a look is read from.
enum class SavedTeam {
    CAMPAIGN, ///< "MyColor%d%d", "SkinColor_B%d", the hair of players 0..2, "Stripe1", "Stripe2"
    PVP,      ///< the registered PVP team's copies of the same keys
};
/// The saved team's look: its shirt and trunks fractions times 255, the skins and hair of its
/// players 0..2. Out-of-range values are logged and clamped.
TeamTableLook savedTeamLook(const SaveStore& save, SavedTeam team);

/// Adds the three featured players to `table`: bodies "char/char_idle1.png" at (34 + 34 k, 72),
/// anchored at their picture's lower edge (the clear rows under the feet keep the stat labels
/// below readable), at twice their size with sharp pixels, each with its shirt, trunks and hair.
void addTeamTableFigures(engine::Sprite* table, const TeamTableLook& look, TeamTableNodes& nodes);
/// Adds the five labels: the name lines (black and yellow), each fitted to the table's width,
/// and "PW %d", "SPD %d", "STP %d".
void addTeamTableTexts(engine::Sprite* table, const TeamTableTexts& texts, TeamTableNodes& nodes);
/// Fits a name line, a label at scale 1 on a team table, to the table's width; for every screen
/// that writes a name on a team table.
void fitTeamTableLine(engine::Label* line);
