// The busy frame the match benchmark measures is what it claims to be.

#include "tests/game/match/BusyMatch.h"
#include "tests/game/match/MatchHarness.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to the harness; it only gives the busy-frame test its own fixture name, with
// openMatch, stepFrames and writeFrame coming from MatchHarness.
class BusyMatch : public matchtest::MatchHarness {};

TEST_F(BusyMatch, IsAThunderstormWithEveryoneRunningAndTheBallInFlight) {
    busymatch::writeKeys();
    // The seed goes after the keys are written and before openMatch, because the match draws its
    // weather from the shared random engine as it opens.
    engine::getRandomEngine().seed(busymatch::kSeed);
    openMatch();
    // Stops here rather than checking a busy frame under other weather.
    ASSERT_EQ(match->weather.kind, WeatherKind::THUNDERSTORM) << "the seed draws another weather now";
    busymatch::fill(match);
    EXPECT_EQ(match->teams.drunkards.size(), 2u);
    EXPECT_EQ(match->teams.cyclists.size(), 2u);
    EXPECT_EQ(match->teams.dogs.size(), 2u);
    EXPECT_EQ(match->teams.wastebaskets.size(), 6u);
    int runners = 0;
    // Only the two teams' figures are counted, so 22 means every team player runs.
    for (int i = 0; i < 2 * GameScene::kTeamSize; ++i) {
        runners += match->teams.figures[i]->state == PlayerState::RUNNING ? 1 : 0;
    }
    EXPECT_EQ(runners, 22);
    EXPECT_EQ(match->flow.state, MatchState::BALL_IN_PLAY);
    EXPECT_FALSE(match->ball.motion.grounded);
    // Every figure and intruder is on the pitch and drawn.
    for (const std::vector<Player*>* kind : {&match->teams.drunkards, &match->teams.cyclists, &match->teams.dogs,
                                             &match->teams.wastebaskets}) {
        for (const Player* figure : *kind) {
            EXPECT_EQ(figure->body->getParent(), match->screen.pitchLayer);
        }
    }
    // Two frames let the scheduled team and ball updates run before the picture is written.
    stepFrames(2);
    writeFrame("busy_match.png");
}

} // namespace
