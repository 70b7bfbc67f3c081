// The walk of the league road, through the window only: the hub's start to the league choice and
// back, league 0's formation screen and a match quit to the lost ceremony, a league in progress
// opening its match list from the hub, and the match list of every league from 1 to 8 with its
// board dragged sideways.

#include "game/match/GameScene.h"
#include "game/screens/FormationScene.h"
#include "game/screens/GameAfterScene.h"
#include "game/screens/LeagueScene.h"
#include "game/screens/MatchScene.h"
#include "tests/e2e/CareerRun.h"
#include "tests/e2e/WalkWindow.h"

#include <string>
#include <vector>

namespace {

using walk::SavedWalkTest;
using walk::WalkSave;

// A drag across most of the board, right to left.
const engine::Vec2 kBoardDragFrom(1100, 420);
const engine::Vec2 kBoardDragTo(180, 420);
// Window rows 100..350, across the match list's board, and the first league whose board is
// wider than the window.
constexpr careertest::Region kBoardRows{0, 100, careertest::kWindowWidth, 251};
constexpr int kFirstWideBoardLeague = 2;
// A drag along the league choice's row of buttons, right to left.
const engine::Vec2 kLeagueRowDragFrom(1000, 300);
const engine::Vec2 kLeagueRowDragTo(400, 300);
// Frames the match runs before the player pauses it.
constexpr int kMatchFrames = 120;

TEST_P(SavedWalkTest, TheHubStartsLeagueZeroThroughItsChoiceAndFormationAndAQuitMatchEndsInTheLostCeremony) {
    prepareCareer();
    continueToHub();
    keep("hub-career");

    tap("ui/b_gamestart.png");
    ASSERT_TRUE(arrives<LeagueScene>());
    keep("league-choice");
    back();
    ASSERT_TRUE(arrives<ManagerScene>());

    tap("ui/b_gamestart.png");
    ASSERT_TRUE(arrives<LeagueScene>());
    tap("ui/b_league1.png");
    ASSERT_TRUE(arrives<FormationScene>());
    keep("formation-league");
    back();
    ASSERT_TRUE(arrives<ManagerScene>());

    // The league is under way: the start goes straight to its formation screen.
    tap("ui/b_gamestart.png");
    ASSERT_TRUE(arrives<FormationScene>());
    tap("ui/b_next.png");
    ASSERT_TRUE(arrives<GameScene>());
    frames(kMatchFrames);
    keep("match");
    back();
    ASSERT_TRUE(appears("ui/b_abandon.png"));
    keep("match-paused");
    tap("ui/b_abandon.png");
    ASSERT_TRUE(appears("ui/pb_ok.png"));
    tap("ui/pb_ok.png");
    ASSERT_TRUE(arrives<GameAfterScene>());
    EXPECT_EQ(saved("LeagueResult").asInt(), 2);
    ASSERT_TRUE(appears("ui/ib_ok.png"));
    keep("ceremony-lost");
    tap("ui/ib_ok.png");
    ASSERT_TRUE(arrives<ManagerScene>());
    expectLogged({"Save: FormationType = 40", "Save: MyColor10 = 1e+30"});
}

TEST_P(SavedWalkTest, ALeagueInProgressOpensItsMatchListFromTheHubAndItsNextOpensTheFormation) {
    prepareCareer({{"isLeague", true}, {"selectLeague", 2}, {"Victory", 0}, {"EnemyNum", 16}});
    continueToHub();
    tap("ui/b_gamestart.png");
    ASSERT_TRUE(arrives<MatchScene>());
    keep("matches-in-progress");
    tap("ui/b_next.png");
    ASSERT_TRUE(arrives<FormationScene>());
    keep("formation-league-in-progress");
    back();
    ASSERT_TRUE(arrives<ManagerScene>());
    expectLogged({"Save: EnemyNum = -1"});
}

// SavedWalkTest is instantiated with both saves in WalkTitleTest.cpp.

/// The match list of one league, chosen on the league choice with every league open.
class MatchListWalkTest : public SavedWalkTest {};

TEST_P(MatchListWalkTest, TheLeaguesMatchListOpensFromTheLeagueChoiceItsBoardDragsAndEscapeReturnsToTheHub) {
    const int league = GetParam().league;
    prepareCareer({{"UnlockLeague", 8}});
    continueToHub();
    tap("ui/b_gamestart.png");
    ASSERT_TRUE(arrives<LeagueScene>());
    tapInRow("ui/b_league" + std::to_string(league + 1) + ".png", kLeagueRowDragFrom, kLeagueRowDragTo);
    ASSERT_TRUE(arrives<MatchScene>());
    const std::string name = "matches-league-" + std::to_string(league);
    const host::FramePixels before = keep(name);
    drag(kBoardDragFrom, kBoardDragTo);
    frames(30);
    const host::FramePixels after = keep(name + "-dragged");
    // Leagues of more than four teams lie on a board wider than the window, which the drag
    // moves under the bar; the first league's board fits and stays.
    if (league >= kFirstWideBoardLeague) {
        EXPECT_GT(careertest::differingShare(before, after, kBoardRows, 0), 0.1);
    }
    back();
    ASSERT_TRUE(arrives<ManagerScene>());
    expectLogged({"has no row 80"});
}

std::vector<WalkSave> everyLeagueWithBothSaves() {
    std::vector<WalkSave> cases;
    for (const bool outOfRange : {false, true}) {
        for (int league = 1; league <= 8; ++league) {
            cases.push_back(WalkSave{outOfRange, league});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Leagues, MatchListWalkTest, ::testing::ValuesIn(everyLeagueWithBothSaves()), walk::saveName);

} // namespace
