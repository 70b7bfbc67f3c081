#pragma once
// The match list's board: which layout a league shows, which boxes stand on it with which
// picture and team, and the own team's next opponent. The board only reads the draw's slots
// (see TournamentDraw), so it shows the same teams on every visit; "Victory", the wins so far,
// says which row is current.
//
// Layouts: 1 the narrow board of league 1 (semi-final slots 1-4, final 5-6); 3 the narrow board
// of leagues 6 and 7 from three wins (slots 15-18, 19-20); 2 the wide board of the group stage
// (slots 1-8, 9-12, 13-14); 4 the wide board of league 8 from three wins (slots 15-22, 23-26,
// 27-28). Box positions are in the board picture's own pixels.

#include "engine/foundation/Vec2.h"
#include "game/screens/SaveStore.h"
#include "game/screens/TournamentDraw.h"

#include <optional>
#include <vector>

/// The layout of league `league` after `victory` wins: 1..4 as above.
int layoutKind(int league, int victory);

/// Whether the layout's board is the wide one (in a scroll view) rather than the narrow one.
bool isWideLayout(int layoutKind);

/// The draw's slots as stored: "EnemyNum" (checked 0..28) slots, teams checked 0..63 and
/// formations 0..15, each out-of-range value logged.
std::vector<TournamentSlot> readBracketSlots(const SaveStore& save);

/// The tag of a box that shows no team.
constexpr int kNoTeamTag = 100;

enum class BoxPicture {
    OWN, ///< the own team (blue)
    IN,  ///< a team still in the league, or a box without labels (red)
    OUT, ///< a team knocked out (grey)
};

struct BracketBox {
    int box;               ///< 0..14: the row's boxes in order; 14 the winner's place
    engine::Vec2 position; ///< lower-left corner on the board, board pixels
    BoxPicture picture;
    bool labelled;         ///< shows its team's tier, name and power
    int slot;              ///< the draw slot 1..28 whose place it takes, 0 when the list lacks it
    int tag;               ///< the team it shows (a tap opens its table), kNoTeamTag for none
};

struct BracketBoard {
    std::vector<BracketBox> boxes; ///< by box number
    /// The partner of the own team's pair in the current row; none when the own team is not in
    /// it (the screen then saves team 0, formation 0).
    std::optional<TournamentSlot> nextOpponent;
};

/// The board of a layout after `victory` wins. Rows up to the current one are labelled: the own
/// team blue, teams of the current row red, teams of earlier rows red when they are still in
/// (in the current row) and grey otherwise. Later rows are not on the board. A labelled box is
/// tagged with the team it shows. The wide board with no current row ("Victory" past its last
/// row) keeps all fifteen red boxes without labels and names no opponent. Slots missing from the
/// list leave their boxes without a team (wide) or out (narrow). Another layout gives an empty
/// board.
BracketBoard drawBracket(int layoutKind, int victory, const std::vector<TournamentSlot>& slots, int playerIndex);
