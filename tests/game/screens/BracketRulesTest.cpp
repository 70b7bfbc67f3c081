/*
 * Checks the tournament bracket screen's rules: layoutKind picks a board layout from league and
 * wins, drawBracket turns saved slots into boxes carrying a picture, a label flag, a team tag and
 * a position plus the next opponent, and readBracketSlots loads those slots from a save. Expected
 * boards are compared box by box through BoxView, with positions checked on chosen boxes only.
 */
#include "game/screens/BracketRules.h"

#include "tests/game/screens/MemorySaveStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Team number of the player's own club; boxes holding it get the OWN picture.
constexpr int kOwn = 10;
// One-letter aliases so each expected board fits on a few lines: B marks the own team, R a team
// still in, G one knocked out.
constexpr BoxPicture B = BoxPicture::OWN, R = BoxPicture::IN, G = BoxPicture::OUT;

// Slots from teams; every formation is team % 16 so a slot's formation is known.
std::vector<TournamentSlot> slotsOf(const std::vector<int>& teams) {
    // Formation team % 16 lets a test predict nextOpponent->formation, e.g. team 24 gets 8.
    std::vector<TournamentSlot> slots;
    for (int team : teams) slots.push_back({team, team % 16});
    return slots;
}

// The fields compared for every box; position is left out here and checked on single boxes.
struct BoxView {
    int box;
    BoxPicture picture;
    bool labelled;
    int tag;
};

std::vector<BoxView> viewOf(const BracketBoard& board) {
    std::vector<BoxView> view;
    for (const BracketBox& box : board.boxes) view.push_back({box.box, box.picture, box.labelled, box.tag});
    return view;
}

void expectBoard(const BracketBoard& board, const std::vector<BoxView>& expected, const char* name) {
    const std::vector<BoxView> view = viewOf(board);
    // ASSERT returns from this helper on a size mismatch, so expected[i] is never read past its
    // end.
    ASSERT_EQ(view.size(), expected.size()) << name;
    for (size_t i = 0; i < view.size(); ++i) {
        EXPECT_EQ(view[i].box, expected[i].box) << name << " #" << i;
        EXPECT_EQ(view[i].picture, expected[i].picture) << name << " box " << view[i].box;
        EXPECT_EQ(view[i].labelled, expected[i].labelled) << name << " box " << view[i].box;
        EXPECT_EQ(view[i].tag, expected[i].tag) << name << " box " << view[i].box;
    }
}

TEST(BracketRules, LayoutByLeagueAndWins) {
    const struct {
        int league;
        int victory;
        int kind;
    } cases[] = {
        {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {2, 2, 2}, {5, 3, 2}, {6, 2, 2}, {6, 3, 3}, {7, 4, 3},
        {7, 5, 2}, {8, 2, 2}, {8, 3, 4}, {8, 5, 4}, {8, 6, 2}, {9, 4, 2},
    };
    // The cases give kind 1 for leagues 0 and 1, kind 2 for most others, and kinds 3 and 4 only
    // for leagues 6 to 8 at three or more wins; league 7 with 5 wins and league 8 with 6 go back
    // to 2.
    for (const auto& c : cases) EXPECT_EQ(layoutKind(c.league, c.victory), c.kind) << c.league << " " << c.victory;
}

// League 1: the own team in slot 1, clubs 5 and 8 in the other semi-final, 5 through.
const std::vector<TournamentSlot> kLeague1 = slotsOf({kOwn, 3, 5, 8, kOwn, 5});

TEST(BracketRules, NarrowBoardOfLeague1) {
    // drawBracket's first argument takes the numbers layoutKind returns; 1 is the narrow board of
    // four first-row boxes 144 apart at y 8.
    const BracketBoard semi = drawBracket(1, 0, kLeague1, kOwn);
    expectBoard(semi, {{0, B, true, kOwn}, {1, R, true, 3}, {2, R, true, 5}, {3, R, true, 8}}, "semi-final");
    ASSERT_TRUE(semi.nextOpponent.has_value());
    EXPECT_EQ(semi.nextOpponent->team, 3);
    EXPECT_EQ(semi.nextOpponent->formation, 3);
    const float xs[] = {56, 200, 344, 488};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(semi.boxes[k].position.x, xs[k]);
        EXPECT_EQ(semi.boxes[k].position.y, 8);
    }

    // One win adds the next row: boxes 4 and 5 at y 92 hold the own team and the winner 5, the
    // losers 3 and 8 turn G, and 5 becomes the opponent.
    const BracketBoard final = drawBracket(1, 1, kLeague1, kOwn);
    expectBoard(final,
                {{0, B, true, kOwn}, {1, G, true, 3}, {2, R, true, 5}, {3, G, true, 8}, {4, B, true, kOwn},
                 {5, R, true, 5}},
                "final");
    EXPECT_EQ(final.nextOpponent->team, 5);
    EXPECT_EQ(final.boxes[4].position.x, 128);
    EXPECT_EQ(final.boxes[5].position.x, 416);
    EXPECT_EQ(final.boxes[5].position.y, 92);
}

// League 3: the own team in slot 3; 24 reaches the final.
const std::vector<TournamentSlot> kLeague3 =
    slotsOf({20, 21, kOwn, 23, 24, 25, 26, 27, 20, kOwn, 24, 27, kOwn, 24});

TEST(BracketRules, WideBoardShowsRowsUpToTheCurrentOneWithEveryLabelledBoxTagged) {
    // Kind 2 shows the eight first-row slots; the own team in slot 2 meets its pair in slot 3,
    // team 23.
    const BracketBoard first = drawBracket(2, 0, kLeague3, kOwn);
    expectBoard(first,
                {{0, R, true, 20}, {1, R, true, 21}, {2, B, true, kOwn}, {3, R, true, 23}, {4, R, true, 24},
                 {5, R, true, 25}, {6, R, true, 26}, {7, R, true, 27}},
                "first round");
    EXPECT_EQ(first.nextOpponent->team, 23);

    // The second and third rows carry the teams they show, so a tap on them opens a table.
    const BracketBoard final = drawBracket(2, 2, kLeague3, kOwn);
    expectBoard(final,
                {{0, G, true, 20}, {1, G, true, 21}, {2, B, true, kOwn}, {3, G, true, 23}, {4, R, true, 24},
                 {5, G, true, 25}, {6, G, true, 26}, {7, G, true, 27}, {8, G, true, 20}, {9, B, true, kOwn},
                 {10, R, true, 24}, {11, G, true, 27}, {12, B, true, kOwn}, {13, R, true, 24}},
                "final");
    EXPECT_EQ(final.nextOpponent->team, 24);
    EXPECT_EQ(final.nextOpponent->formation, 8);
    EXPECT_EQ(final.boxes[9].position.x, 296);
    EXPECT_EQ(final.boxes[9].position.y, 84);
    EXPECT_EQ(final.boxes[13].position.x, 632);
    EXPECT_EQ(final.boxes[13].position.y, 132);
}

TEST(BracketRules, WideBoardPastItsRowsKeepsFifteenBlankBoxes) {
    // Three wins is past the wide board's rows: 15 unlabelled IN boxes, the first eight still
    // tagged with their slot's team, the last seven kNoTeamTag, and no opponent.
    const BracketBoard board = drawBracket(2, 3, kLeague3, kOwn);
    std::vector<BoxView> expected;
    for (int box = 0; box < 15; ++box) expected.push_back({box, R, false, box < 8 ? kLeague3[box].team : kNoTeamTag});
    expectBoard(board, expected, "after the final");
    EXPECT_FALSE(board.nextOpponent.has_value());
    EXPECT_EQ(board.boxes[14].position.x, 408);
    EXPECT_EQ(board.boxes[14].position.y, 184);
}

TEST(BracketRules, FinalRoundsOfLeagues6To8) {
    // League 6 with four wins, the own team in slot 17: 19 = W(15, 16) meets it in the final.
    std::vector<int> league6(20, 30);
    // Only the last six slots, indexes 14 to 19, feed the kind-3 board; the 30s before them never
    // appear.
    league6[14] = 41, league6[15] = 42, league6[16] = kOwn, league6[17] = 44, league6[18] = 42, league6[19] = kOwn;
    const BracketBoard narrow = drawBracket(3, 4, slotsOf(league6), kOwn);
    expectBoard(narrow,
                {{0, G, true, 41}, {1, R, true, 42}, {2, B, true, kOwn}, {3, G, true, 44}, {4, R, true, 42},
                 {5, B, true, kOwn}},
                "league 6 final");
    EXPECT_EQ(narrow.nextOpponent->team, 42);

    // League 8 with five wins: the own team in slot 20, its final partner in slot 27.
    std::vector<int> league8(28, 30);
    // The last 14 of the 28 slots fill the three rows of the kind-4 board.
    const int rows[] = {50, 51, 52, 53, 54, kOwn, 56, 57, 51, 52, kOwn, 57, 52, kOwn};
    for (int i = 0; i < 14; ++i) league8[14 + i] = rows[i];
    const BracketBoard wide = drawBracket(4, 5, slotsOf(league8), kOwn);
    expectBoard(wide,
                {{0, G, true, 50}, {1, G, true, 51}, {2, R, true, 52}, {3, G, true, 53}, {4, G, true, 54},
                 {5, B, true, kOwn}, {6, G, true, 56}, {7, G, true, 57}, {8, G, true, 51}, {9, R, true, 52},
                 {10, B, true, kOwn}, {11, G, true, 57}, {12, R, true, 52}, {13, B, true, kOwn}},
                "league 8 final");
    EXPECT_EQ(wide.nextOpponent->team, 52);
}

TEST(BracketRules, MissingSlotsLeaveBoxesWithoutATeam) {
    const std::vector<TournamentSlot> short5 = slotsOf({kOwn, 3, 5, 8, 9});
    // Five slots for an eight-box row: boxes 5 to 7 get no label and no team tag.
    const BracketBoard wide = drawBracket(2, 0, short5, kOwn);
    ASSERT_EQ(wide.boxes.size(), 8u);
    for (int box = 5; box < 8; ++box) {
        EXPECT_FALSE(wide.boxes[box].labelled) << box;
        EXPECT_EQ(wide.boxes[box].tag, kNoTeamTag) << box;
    }
    // The narrow final row has no slots: the semi-final partner stays the opponent.
    const BracketBoard narrow = drawBracket(1, 1, slotsOf({kOwn, 3, 5, 8}), kOwn);
    EXPECT_EQ(narrow.boxes.size(), 4u);
    EXPECT_EQ(narrow.nextOpponent->team, 3);
    // Kind 5 draws no boxes, and an empty slot list leaves no opponent.
    EXPECT_TRUE(drawBracket(5, 0, short5, kOwn).boxes.empty());
    EXPECT_FALSE(drawBracket(2, 0, {}, kOwn).nextOpponent.has_value());
}

TEST(BracketRules, StoredSlotsAreReadWithinTheirRanges) {
    MemorySaveStore save;
    save.values = {{"EnemyNum", 2000000000}, {"MatchEnemyType3", -7}, {"MatchEnemyFormation3", 40},
                   {"MatchEnemyType28", 63}, {"MatchEnemyFormation28", 13}};
    // EnemyNum 2000000000 is held to 28 slots; key numbers start at 1, so MatchEnemyType3 is
    // slots[2], whose -7 becomes team 0 and whose formation 40 becomes 15.
    const std::vector<TournamentSlot> slots = readBracketSlots(save);
    ASSERT_EQ(slots.size(), 28u);
    EXPECT_EQ(slots[2].team, 0);
    EXPECT_EQ(slots[2].formation, 15);
    EXPECT_EQ(slots[27].team, 63);
    EXPECT_EQ(slots[27].formation, 13);

    // A negative count yields no slots at all.
    save.values["EnemyNum"] = -4;
    EXPECT_TRUE(readBracketSlots(save).empty());
}

} // namespace
