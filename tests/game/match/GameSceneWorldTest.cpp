// The match screen's per-frame world update and its life cycle: picture clocks and depth, stuns,
// clouds, the camera at full time, the return from the background, and leaving the screen.

#include "tests/game/match/MatchHarness.h"

#include "engine/scene/Layer.h"
#include "game/match/PitchGeometry.h"
#include "game/match/WeatherMotion.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class GameSceneWorld : public matchtest::MatchHarness {
protected:
    void SetUp() override {
        MatchHarness::SetUp();
        // Seed 21 of these teams brings four wastebaskets and no other intruder.
        presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
        openMatch();
    }

    std::vector<Player*> movers() const {
        std::vector<Player*> figures(match->teams.team1);
        figures.insert(figures.end(), match->teams.team2.begin(), match->teams.team2.end());
        figures.push_back(match->teams.figures[GameScene::kRefereeEntry]);
        return figures;
    }
};

TEST_F(GameSceneWorld, PictureClocksRunWithTheTimeScale) {
    const struct {
        float timeScale;
        int step;
    } cases[] = {{1.0f, 2}, {2.0f, 4}, {0.5f, 1}};
    for (const auto& c : cases) {
        match->flow.timeScale = c.timeScale;
        std::vector<int> before;
        for (Player* figure : movers()) {
            before.push_back(figure->frameCounter);
        }
        stepFrame();
        const std::vector<Player*> figures = movers();
        for (std::size_t i = 0; i < figures.size(); ++i) {
            EXPECT_EQ(figures[i]->frameCounter, before[i] + c.step) << "time scale " << c.timeScale << ", figure " << i;
        }
    }
    for (const Player* basket : match->teams.wastebaskets) {
        EXPECT_EQ(basket->frameCounter, 0);
    }
}

TEST_F(GameSceneWorld, LowerBodiesAreDrawnInFront) {
    Player* runner = match->teams.team1[3];
    runner->body->setPosition(2000, 1000.7f);
    stepFrame();
    EXPECT_EQ(runner->body->getLocalZOrder(), static_cast<int>(945 * 4 - 1000.7f));
    for (const Player* figure : movers()) {
        EXPECT_EQ(figure->body->getLocalZOrder(), pitchDepth(figure->body->getPositionY(), 945, 4));
    }
}

TEST_F(GameSceneWorld, StunsCountDownByTheTimeScaleExceptWhileASideMayAim) {
    // Past the kick-off banner, which sets the time scale back to 1.
    stepSeconds(1.5f);
    Player* stunned = match->teams.team2[4];
    stunned->setState(PlayerState::STUNNED);
    stunned->stunTime = 120;

    // READY: a side may aim, and stuns stand still.
    ASSERT_EQ(match->flow.state, MatchState::READY);
    stepFrames(10);
    EXPECT_EQ(stunned->stunTime, 120);

    match->flow.state = MatchState::BALL_IN_PLAY;
    match->flow.timeScale = 2.0f;
    stepFrames(59);
    EXPECT_EQ(stunned->state, PlayerState::STUNNED);
    EXPECT_EQ(stunned->stunTime, 2);
    stepFrame();
    EXPECT_EQ(stunned->stunTime, 0);
    EXPECT_EQ(stunned->state, PlayerState::GETTING_UP);

    // A stun already at 0 is left alone.
    Player* other = match->teams.team1[4];
    other->setState(PlayerState::STUNNED);
    other->stunTime = 0;
    stepFrames(3);
    EXPECT_EQ(other->state, PlayerState::STUNNED);
}

TEST_F(GameSceneWorld, CloudsComeBackAtTheirBaseHeight) {
    match->weather.kind = WeatherKind::CLOUDS;
    match->setupWeather();
    GameScene::WeatherRecord& weather = match->weather;
    engine::Sprite* cloud = weather.sprites[0];
    const float halfWidth = cloud->getContentSize().width * 4 * 0.5f;
    // About to leave on the side it drifts to.
    const bool left = weather.direction == kDriftTowardsLeft;
    cloud->setPosition(left ? -halfWidth + 0.1f : 6480 + halfWidth - 0.1f, weather.cloudBaseHeights[0] + 300);
    stepFrame();
    EXPECT_EQ(cloud->getPosition(), engine::Vec2(left ? 6480 + halfWidth : -halfWidth, weather.cloudBaseHeights[0]));
    // Then it drifts on from there.
    stepFrame();
    EXPECT_NE(cloud->getPositionY(), weather.cloudBaseHeights[0]);
}

TEST_F(GameSceneWorld, AtFullTimeTheCameraFollowsTheLeadersFirstPlayer) {
    const struct {
        int score1;
        int score2;
        bool team1Leads;
    } cases[] = {{2, 1, true}, {0, 3, false}};
    for (const auto& c : cases) {
        match->flow.state = MatchState::MATCH_OVER;
        match->flow.score1 = c.score1;
        match->flow.score2 = c.score2;
        Player* leader = c.team1Leads ? match->teams.team1[0] : match->teams.team2[0];
        stepFrame();
        EXPECT_EQ(match->pitch.followed, leader->body);
        // Started once: a follow retains the node it follows.
        const std::uint32_t references = leader->body->getReferenceCount();
        stepFrames(5);
        EXPECT_EQ(leader->body->getReferenceCount(), references);
        const engine::Vec2 body = leader->body->getPosition();
        const engine::Vec2 layer = match->screen.pitchLayer->getPosition();
        EXPECT_FLOAT_EQ(layer.x, std::clamp(640 - body.x, 1280.0f - 6480, 0.0f));
        EXPECT_FLOAT_EQ(layer.y, std::clamp(480 - body.y, 960.0f - 3780, 0.0f));
        // The ball lies on its shadow.
        const engine::Vec2 shadow = match->ball.shadow->getPosition();
        EXPECT_EQ(match->ball.ball->getPosition(), engine::Vec2(shadow.x, shadow.y + 16));
        closeMatch();
        presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
        openMatch();
    }
}

TEST_F(GameSceneWorld, ADrawnMatchKeepsTheCameraWhereItIs) {
    engine::Node* followed = match->pitch.followed;
    match->flow.state = MatchState::MATCH_OVER;
    match->flow.score1 = match->flow.score2 = 1;
    stepFrames(3);
    EXPECT_EQ(match->pitch.followed, followed);
    EXPECT_EQ(followed, match->ball.cameraTarget);
}

TEST_F(GameSceneWorld, TheBackgroundMarkIsClearedOnTheNextFrame) {
    // READY last: there the mark opens the pause menu, which stops the screen's updates.
    for (MatchState state : {MatchState::PERIOD_BREAK, MatchState::MATCH_OVER, MatchState::READY}) {
        match->flow.state = state;
        markBackground();
        stepFrame();
        EXPECT_EQ(GameDataManager::getInstance()->getHomeButton(), 0) << static_cast<int>(state);
    }
}

TEST_F(GameSceneWorld, AfterLeavingNothingOfTheScreenRuns) {
    setSound(true, true, false);
    closeMatch();
    presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
    openMatch();
    // Kept alive past its exit, with the kick-off banner, the second tune and the referee's next
    // target all still ahead.
    match->retain();
    GameScene* left = match;
    Player* figure = left->teams.team1[0];
    engine::Sprite* body = figure->body;
    body->retain();

    // The frame that lets the screen go still runs its updates; none runs after it.
    closeMatch();
    const std::size_t calls = audio.calls.size();
    const engine::Vec2 refereeTarget = left->teams.refereeTarget;
    const int counter = figure->frameCounter;
    stepSeconds(12);
    EXPECT_EQ(audio.calls.size(), calls);
    EXPECT_EQ(left->teams.refereeTarget, refereeTarget);
    EXPECT_EQ(figure->frameCounter, counter);
    EXPECT_EQ(left->getChildrenCount(), 0);

    // The screen frees its figures, which let go of their sprites.
    left->release();
    EXPECT_EQ(body->getReferenceCount(), 1u);
    body->release();
}

} // namespace
