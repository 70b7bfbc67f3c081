#include "game/screens/BracketRules.h"

#include "game/screens/SaveValueChecks.h"
#include "game/shell/SaveKeys.h"

#include <algorithm>

namespace {

struct BracketRow {
    int firstBox;
    int boxCount;
    int firstSlot; // 1-based
    engine::Vec2 firstPosition;
    float spacing; // x from one box to the next
};

struct BracketLayout {
    bool wide;
    int rowCount;
    BracketRow rows[3];
    int firstRowVictory; // the wins at which the first row is current
    bool tagEveryRow;    // the wide board tags all rows before labelling, not only the first
};

constexpr BracketRow kNarrowSemiFinal{0, 4, 0, {56, 8}, 144};
constexpr BracketRow kNarrowFinal{4, 2, 0, {128, 92}, 288};
constexpr BracketRow kWideFirst{0, 8, 0, {16, 0}, 112};
constexpr BracketRow kWideSecond{8, 4, 0, {72, 84}, 224};
constexpr BracketRow kWideThird{12, 2, 0, {184, 132}, 448};

constexpr BracketRow withSlot(BracketRow row, int firstSlot) {
    row.firstSlot = firstSlot;
    return row;
}

constexpr BracketLayout kLayouts[] = {
    {false, 2, {withSlot(kNarrowSemiFinal, 1), withSlot(kNarrowFinal, 5)}, 0, false},                         // 1
    {true, 3, {withSlot(kWideFirst, 1), withSlot(kWideSecond, 9), withSlot(kWideThird, 13)}, 0, false},    // 2
    {false, 2, {withSlot(kNarrowSemiFinal, 15), withSlot(kNarrowFinal, 19)}, 3, false},                       // 3
    {true, 3, {withSlot(kWideFirst, 15), withSlot(kWideSecond, 23), withSlot(kWideThird, 27)}, 3, true},   // 4
};
constexpr int kLayoutCount = static_cast<int>(sizeof kLayouts / sizeof kLayouts[0]);

constexpr int kWinnerBox = 14;
constexpr engine::Vec2 kWinnerPosition{408, 184};

// The own team's slot position (0-based) in the row, or -1.
int ownPosition(const BracketRow& row, const std::vector<TournamentSlot>& slots, int playerIndex) {
    for (int k = 0; k < row.boxCount; ++k) {
        const int position = row.firstSlot - 1 + k;
        if (position < static_cast<int>(slots.size()) && slots[position].team == playerIndex) return position;
    }
    return -1;
}

// The other club of the own team's pair in the row, when both are known.
std::optional<TournamentSlot> partnerIn(const BracketRow& row, const std::vector<TournamentSlot>& slots, int playerIndex) {
    const int own = ownPosition(row, slots, playerIndex);
    if (own < 0) return std::nullopt;
    const int partner = own ^ 1; // pairs are (even, odd) positions
    if (partner >= static_cast<int>(slots.size())) return std::nullopt;
    return slots[partner];
}

class BoardBuilder {
public:
    BoardBuilder(const BracketLayout& layout, const std::vector<TournamentSlot>& slots, int playerIndex)
        : layout_(layout), slots_(slots), playerIndex_(playerIndex) {}

    // Every box of the wide board, red and without labels; tagged by the first row's slots (or
    // every row's, on the final board of league 8).
    void placeWideBoxes() {
        for (int r = 0; r < layout_.rowCount; ++r) {
            const bool tagged = r == 0 || layout_.tagEveryRow;
            for (int k = 0; k < layout_.rows[r].boxCount; ++k) {
                BracketBox box = blankBox(layout_.rows[r], k);
                if (!tagged) box.tag = kNoTeamTag;
                board_.boxes.push_back(box);
            }
        }
        board_.boxes.push_back({kWinnerBox, kWinnerPosition, BoxPicture::IN, false, 0, kNoTeamTag});
    }

    // Labels rows 0..current; on the wide board the later rows and the winner's box go.
    void labelRows(int current) {
        const BracketRow& currentRow = layout_.rows[current];
        for (int r = 0; r <= current; ++r) {
            for (int k = 0; k < layout_.rows[r].boxCount; ++k) {
                BracketBox box = blankBox(layout_.rows[r], k);
                if (box.slot == 0) continue; // no team to show: blank on the wide board, absent on the narrow one
                const int team = slots_[box.slot - 1].team;
                box.labelled = true;
                box.tag = team;
                box.picture = pictureOf(team, r == current, currentRow);
                replace(box);
            }
        }
        if (layout_.wide) {
            const int lastShown = currentRow.firstBox + currentRow.boxCount;
            board_.boxes.erase(std::remove_if(board_.boxes.begin(), board_.boxes.end(),
                                              [&](const BracketBox& box) { return box.box >= lastShown; }),
                               board_.boxes.end());
        }
    }

    BracketBoard take() {
        std::sort(board_.boxes.begin(), board_.boxes.end(),
                  [](const BracketBox& a, const BracketBox& b) { return a.box < b.box; });
        return std::move(board_);
    }

    BracketBoard& board() { return board_; }

private:
    // Box k of the row: red, no labels, tagged with its slot's team when the slot exists.
    BracketBox blankBox(const BracketRow& row, int k) const {
        const int slot = row.firstSlot + k;
        const bool known = slot <= static_cast<int>(slots_.size());
        const engine::Vec2 position{row.firstPosition.x + row.spacing * k, row.firstPosition.y};
        return {row.firstBox + k, position, BoxPicture::IN, false, known ? slot : 0,
                known ? slots_[slot - 1].team : kNoTeamTag};
    }

    BoxPicture pictureOf(int team, bool inCurrentRow, const BracketRow& currentRow) const {
        if (team == playerIndex_) return BoxPicture::OWN;
        if (inCurrentRow) return BoxPicture::IN;
        for (int k = 0; k < currentRow.boxCount; ++k) {
            const int position = currentRow.firstSlot - 1 + k;
            if (position < static_cast<int>(slots_.size()) && slots_[position].team == team) return BoxPicture::IN;
        }
        return BoxPicture::OUT;
    }

    void replace(const BracketBox& box) {
        for (BracketBox& existing : board_.boxes) {
            if (existing.box == box.box) {
                existing = box;
                return;
            }
        }
        board_.boxes.push_back(box);
    }

    const BracketLayout& layout_;
    const std::vector<TournamentSlot>& slots_;
    int playerIndex_;
    BracketBoard board_;
};

} // namespace

int layoutKind(int league, int victory) {
    if (league <= 1) return 1;
    if ((league == 6 || league == 7) && (victory == 3 || victory == 4)) return 3;
    if (league == 8 && victory >= 3 && victory <= 5) return 4;
    return 2;
}

bool isWideLayout(int layoutKind) { return layoutKind == 2 || layoutKind == 4; }

std::vector<TournamentSlot> readBracketSlots(const SaveStore& save) {
    const int count = readCheckedInt(save, SaveKeys::kEnemyNum.name(), SaveRanges::kSlotCount);
    std::vector<TournamentSlot> slots;
    for (int n = 1; n <= count; ++n) {
        slots.push_back({readCheckedInt(save, SaveKeys::kMatchEnemyType.name(n), SaveRanges::kTeamIndex),
                         readCheckedInt(save, SaveKeys::kMatchEnemyFormation.name(n), SaveRanges::kFormation)});
    }
    return slots;
}

BracketBoard drawBracket(int layoutKind, int victory, const std::vector<TournamentSlot>& slots, int playerIndex) {
    if (layoutKind < 1 || layoutKind > kLayoutCount) return {};
    const BracketLayout& layout = kLayouts[layoutKind - 1];
    BoardBuilder builder(layout, slots, playerIndex);
    const int row = victory - layout.firstRowVictory;

    if (layout.wide) {
        builder.placeWideBoxes();
        if (row < 0 || row >= layout.rowCount) return builder.take();
        builder.labelRows(row);
        builder.board().nextOpponent = partnerIn(layout.rows[row], slots, playerIndex);
        return builder.take();
    }

    // The narrow board: the semi-final row always, the final row once it is current. The
    // semi-final partner stands until the final names the other finalist.
    const bool finalCurrent = row >= 1;
    builder.labelRows(finalCurrent ? 1 : 0);
    BracketBoard& board = builder.board();
    board.nextOpponent = partnerIn(layout.rows[0], slots, playerIndex);
    if (finalCurrent) {
        if (std::optional<TournamentSlot> finalist = partnerIn(layout.rows[1], slots, playerIndex)) {
            board.nextOpponent = finalist;
        }
    }
    return builder.take();
}
