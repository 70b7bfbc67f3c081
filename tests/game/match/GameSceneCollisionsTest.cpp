// Figures against one another on the screen: which pairs are tested, who falls, the sounds, and
// the referee and intruders. Each test places the hit boxes it needs; everyone else stands apart.

#include "tests/game/match/StoppageFixtures.h"

#include <gtest/gtest.h>

namespace {

using S = PlayerState;

class GameSceneCollisions : public matchtest::StoppageHarness {
protected:
    void SetUp() override {
        StoppageHarness::SetUp();
        setSound(false, true, false);
        presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
        openMatch();
        match->flow.state = MatchState::BALL_IN_PLAY;
        standApart();
    }

    Player* team(int side, int index) const { return match->teams.figures[(side - 1) * GameScene::kTeamSize + index]; }

    /// Puts `figure` in `state` with its body box at (x, y), 20 x 20.
    static void place(Player* figure, S state, float x, float y) {
        figure->state = state;
        figure->bodyBox = engine::Rect(x, y, 20, 20);
    }

    static bool knocked(const Player* figure) { return figure->state == S::KNOCKED_DOWN; }
};

TEST_F(GameSceneCollisions, RunningTeamMatesTouchingAtAnEdgeBothFall) {
    place(team(1, 1), S::RUNNING, 1000, 1000);
    place(team(1, 2), S::RUNNING, 1020, 1000); // shares the edge x = 1020
    // A runner trips over a stunned team-mate, who is not knocked again. (Were the runner's
    // index the lower, the pair led by the stunned one would then meet a knocked-down one.)
    place(team(2, 5), S::STUNNED, 3000, 1000);
    place(team(2, 6), S::RUNNING, 3010, 1000);
    match->checkPlayerCollisions();
    EXPECT_TRUE(knocked(team(1, 1)));
    EXPECT_TRUE(knocked(team(1, 2)));
    EXPECT_TRUE(knocked(team(2, 6)));
    EXPECT_EQ(team(2, 5)->state, S::STUNNED);
}

TEST_F(GameSceneCollisions, SameIndexesAcrossTheTeamsPassThrough) {
    place(team(1, 4), S::RUNNING, 1000, 1000);
    place(team(2, 4), S::RUNNING, 1005, 1000);
    place(team(1, 10), S::RUNNING, 2000, 1000);
    place(team(2, 10), S::RUNNING, 2005, 1000);
    match->checkPlayerCollisions();
    for (Player* figure : {team(1, 4), team(2, 4), team(1, 10), team(2, 10)}) {
        EXPECT_EQ(figure->state, S::RUNNING);
    }
    // Different indexes across the teams do meet.
    place(team(2, 4), S::RUNNING, 9000, 1000);
    place(team(2, 5), S::RUNNING, 1005, 1000);
    match->checkPlayerCollisions();
    EXPECT_TRUE(knocked(team(1, 4)));
    EXPECT_TRUE(knocked(team(2, 5)));
}

TEST_F(GameSceneCollisions, TheRefereeTouchingAPlayerSkipsThePairsLedByHisIndex) {
    for (bool refereeThere : {false, true}) {
        standApart();
        Player* referee = match->teams.figures[GameScene::kRefereeEntry];
        place(referee, S::RUNNING, refereeThere ? 500 : -50000, 500);
        place(team(1, 3), S::READY, 505, 500);
        // Team 2's 3 runs into his stunned team-mate 5: only the pair led by 3 knocks him.
        place(team(2, 3), S::RUNNING, 3000, 1000);
        place(team(2, 5), S::STUNNED, 3005, 1000);
        match->checkPlayerCollisions();
        EXPECT_EQ(knocked(team(2, 3)), !refereeThere);
        EXPECT_EQ(team(1, 3)->state, S::READY); // standing, so not knocked by the referee
    }
}

TEST_F(GameSceneCollisions, OnlyTeamOnesWinnersCrashIntoTheLosers) {
    const struct {
        int winners;
        int crashes; ///< beyond the one of the hit effect that every knock shows
    } cases[] = {{1, 1}, {2, 0}};
    for (const auto& c : cases) {
        standApart();
        place(team(c.winners, 2), S::CELEBRATING, 1000, 1000);
        place(team(3 - c.winners, 6), S::LOSING, 1010, 1000);
        const std::size_t before = audio.calls.size();
        match->checkPlayerCollisions();
        EXPECT_TRUE(knocked(team(c.winners, 2)));
        EXPECT_TRUE(knocked(team(3 - c.winners, 6)));
        EXPECT_EQ(countOf(effectsSince(before), "sound/crash.wav"), 1 + c.crashes) << c.winners;
    }
}

TEST_F(GameSceneCollisions, IntrudersKnockPlayersDown) {
    // A drunkard knocks one runner a step, never a stunned or celebrating one.
    Player* drunkard = addIntruder(PlayerType::DRUNKARD, engine::Rect(1000, 1000, 100, 40));
    place(team(1, 1), S::STUNNED, 1000, 1000);
    place(team(1, 2), S::RUNNING, 1030, 1010);
    place(team(1, 3), S::RUNNING, 1070, 1010);
    std::size_t before = audio.calls.size();
    match->checkPlayerCollisions();
    EXPECT_EQ(team(1, 1)->state, S::STUNNED);
    EXPECT_TRUE(knocked(team(1, 2)));
    EXPECT_EQ(team(1, 3)->state, S::RUNNING);
    EXPECT_EQ(drunkard->state, S::RUNNING);
    const std::vector<std::string> laughs = effectsSince(before);
    EXPECT_EQ(countOf(laughs, "sound/laught1.wav") + countOf(laughs, "sound/laught2.wav"), 1);

    // A dog knocks a stunned player and falls with him; a wastebasket takes a celebrating one.
    standApart();
    Player* dog = addIntruder(PlayerType::DOG, engine::Rect(3000, 3000, 100, 40));
    place(team(2, 4), S::STUNNED, 3000, 3010);
    place(team(2, 7), S::RUNNING, 3060, 3010);
    Player* basket = addIntruder(PlayerType::WASTEBASKET, engine::Rect(5000, 3000, 40, 40));
    basket->state = S::READY;
    place(team(1, 8), S::CELEBRATING, 5010, 3010);
    match->checkPlayerCollisions();
    EXPECT_TRUE(knocked(dog));
    EXPECT_TRUE(knocked(team(2, 4)));
    EXPECT_EQ(team(2, 7)->state, S::RUNNING); // the dog stopped at its first
    EXPECT_TRUE(knocked(basket));
    EXPECT_TRUE(knocked(team(1, 8)));
}

TEST_F(GameSceneCollisions, NothingCollidesOnceTheMatchIsOver) {
    match->flow.state = MatchState::MATCH_OVER;
    place(team(1, 1), S::RUNNING, 1000, 1000);
    place(team(1, 2), S::RUNNING, 1010, 1000);
    match->checkPlayerCollisions();
    EXPECT_EQ(team(1, 1)->state, S::RUNNING);
}

} // namespace
