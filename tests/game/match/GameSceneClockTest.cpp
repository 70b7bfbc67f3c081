// The match clock on the screen: its step and label, the period ends that wait for play to stop,
// the half-time break with its loading screen (the tip on its panel), extra time, and the end of
// the match by time.

#include "tests/game/match/StoppageFixtures.h"
#include "tests/game/screens/FrameRegions.h"

#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/Label.h"
#include "game/match/GameContent.h"
#include "game/match/Lineup.h"
#include "game/match/MatchClock.h"

#include <gtest/gtest.h>

namespace {

// Helpers shared by the clock tests; each test opens its own match first, because every helper
// reaches through `match`.
class GameSceneClock : public matchtest::StoppageHarness {
protected:
    /// The clock just before `limit`, running, with play on.
    void runUpTo(float limit) {
        // Fifteen below the limit: one update at normal speed adds 30 (see the kFullTimeClock + 30
        // check), so the next update crosses the limit and must stop the clock exactly on it.
        match->clock.clock = limit - 15;
        match->clock.running = true;
        // Cleared so that the first update at the limit only stops the clock and waits; a test
        // sets it true to say play has stopped.
        match->clock.periodEndReady = false;
        match->flow.state = MatchState::BALL_IN_PLAY;
    }

    // Counts whistle plays among the effects after audio.calls index `from`; callers take
    // audio.calls.size() just before the step under test.
    int whistlesSince(std::size_t from) const { return countOf(effectsSince(from), "sound/whistle.WAV"); }

    // `side` is 1 or 2; figures holds team 1 and then team 2, kTeamSize entries each, so team(2,
    // 3) is entry kTeamSize + 3.
    Player* team(int side, int index) const { return match->teams.figures[(side - 1) * GameScene::kTeamSize + index]; }
};

TEST_F(GameSceneClock, AtHalfSpeedTenThousandEightHundredStepsReachFortyFiveMinutes) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    match->flow.timeScale = 0.5f;
    // At half speed each update adds 15. Starting from 0, 10799 updates leave the clock one step
    // short, and the 10800th lands on 162000 (10800 × 15), which is 45 minutes at 3600 units a
    // minute.
    for (int step = 0; step < 10799; ++step) {
        match->updateClock();
    }
    EXPECT_LT(match->clock.clock, kHalfTimeClock);
    EXPECT_TRUE(match->clock.running);
    match->updateClock();
    EXPECT_EQ(match->clock.clock, kHalfTimeClock);
    EXPECT_EQ(match->hud.clockLabel->getString(), "45:00");
    EXPECT_FALSE(match->clock.running);

    const struct {
        float before;
        const char* label;
    } labels[] = {{3570, "01:00"}, {323985, "90:00"}, {331170, "92:00"}};
    match->flow.timeScale = 1.0f;
    for (const auto& c : labels) {
        match->clock.clock = c.before;
        match->clock.running = true;
        match->updateClock();
        EXPECT_EQ(match->hud.clockLabel->getString(), c.label);
    }
}

TEST_F(GameSceneClock, TheClockStandsInCelebrationsAndThePauseMenu) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    // Each state starts from the same 1000, so any advance by the single update shows as a
    // difference; on failure the state is printed as its number.
    for (MatchState state : {MatchState::GOAL_CELEBRATION, MatchState::BALL_IN_NET, MatchState::PAUSE_MENU}) {
        match->flow.state = state;
        match->clock.clock = 1000;
        match->updateClock();
        EXPECT_EQ(match->clock.clock, 1000) << static_cast<int>(state);
    }
}

TEST_F(GameSceneClock, HalfTimeWaitsForPlayToStopAndThenBreaks) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    runUpTo(kHalfTimeClock);
    std::size_t before = audio.calls.size();
    match->updateClock();
    EXPECT_FALSE(match->clock.running);
    EXPECT_EQ(whistlesSince(before), 1); // the banner's
    EXPECT_EQ(match->flow.state, MatchState::BALL_IN_PLAY);
    // Play goes on with the clock standing at 45:00.
    for (int k = 0; k < 30; ++k) {
        match->updateClock();
    }
    EXPECT_EQ(match->clock.clock, kHalfTimeClock);
    EXPECT_EQ(match->flow.state, MatchState::BALL_IN_PLAY);
    EXPECT_EQ(match->clock.period, 1);

    // Play has stopped (a take, or a restart after an out): the next step breaks.
    match->clock.periodEndReady = true;
    // Kept so the end of the test can show that the second half gets another ball kind.
    const int oldKind = match->ball.kind;
    before = audio.calls.size();
    // With play stopped, this one update does the whole hand-over: a whistle, the break state,
    // period 2, the clock running again, and the ready flag cleared for the next period end.
    match->updateClock();
    EXPECT_EQ(whistlesSince(before), 1);
    EXPECT_EQ(match->flow.state, MatchState::PERIOD_BREAK);
    EXPECT_EQ(match->clock.period, 2);
    EXPECT_TRUE(match->clock.running);
    EXPECT_FALSE(match->clock.periodEndReady);

    // 0.6 s into the break the loading screen is up, and loadingNodes[2] holds the tip label.
    stepSeconds(0.6f);
    ASSERT_NE(match->hud.loadingNodes[2], nullptr);
    const std::string tip = static_cast<engine::Label*>(match->hud.loadingNodes[2])->getString();
    bool english = false;
    // The tip must match one of the kLoadingTipCount tips in language 2, the one this test treats
    // as English; any other text fails with the tip printed.
    for (int k = 0; k < GameContent::kLoadingTipCount; ++k) {
        english = english || tip == GameContent::loadingTip(k).in(2);
    }
    EXPECT_TRUE(english) << tip;
    writeFrame("half_time_loading.png");
    // The tip stands on the background's quiet panel, not on its rays.
    auto* tipLabel = static_cast<engine::Label*>(match->hud.loadingNodes[2]);
    // Hiding the tip and drawing one frame captures the ground under it alone; the tip is shown
    // again before its rectangle is measured.
    tipLabel->setVisible(false);
    stepFrame();
    const host::FramePixels ground = frame();
    tipLabel->setVisible(true);
    const screentest::FrameRect tipRect = screentest::frameRectOf(tipLabel);
    ASSERT_FALSE(tipRect.empty());
    // The ground under the tip must be nearly even across its rows (a spread of at most 6), and
    // the tip's colour must reach a contrast ratio of 4.5 against the ground's mean colour.
    EXPECT_LE(screentest::rowSpread(ground, tipRect), 6);
    EXPECT_GE(screentest::contrastRatio(tipLabel->getColor(), screentest::meanColour(ground, tipRect)), 4.5);

    // The second half is placed under the wipe: team 2 kicks off from the left.
    stepSeconds(4.0f);
    EXPECT_EQ(match->flow.state, MatchState::READY);
    EXPECT_EQ(match->hud.loadingNodes[0], nullptr);
    EXPECT_EQ(match->aim.kickerIndex, match->aim.kickOffTaker2);
    EXPECT_LT(team(2, match->aim.kickOffTaker2)->body->getPositionX(), match->ball.shadow->getPositionX());
    // Team 1 now stands in the right half.
    EXPECT_GT(team(1, kGoalkeeperIndex)->body->getPositionX(), 1620 * 4 / 2);
    EXPECT_NE(match->ball.kind, oldKind);
}

TEST_F(GameSceneClock, ALevelLeagueMatchAtNinetyMinutesGoesToExtraTimeWithTheSixthBall) {
    openAfterKickOff(MatchMode::LEAGUE);
    // Period 2 with the sides level at 1-1 is the case in which a league match goes to extra time
    // instead of ending.
    match->clock.period = 2;
    match->flow.score1 = match->flow.score2 = 1;
    runUpTo(kFullTimeClock);
    match->updateClock();
    EXPECT_FALSE(match->clock.running);
    match->clock.periodEndReady = true;
    match->updateClock();
    EXPECT_EQ(match->flow.state, MatchState::PERIOD_BREAK);
    // Extra time counts from period 1 again. Ball kind 5 is the sixth ball, drawn from
    // test/ball6_s1.png; the cache hands back the texture already loaded, so the pointers compare
    // equal.
    EXPECT_EQ(match->clock.period, 1);
    EXPECT_EQ(match->ball.kind, 5);
    engine::Texture2D* sixth = director->getTextureCache()->addImage("test/ball6_s1.png");
    EXPECT_EQ(match->ball.ball->getTexture(), sixth);

    stepSeconds(5.2f);
    EXPECT_EQ(match->flow.state, MatchState::READY);
    EXPECT_EQ(match->aim.kickerIndex, match->aim.kickOffTaker1);
    EXPECT_TRUE(match->aim.humanMayAim);
    EXPECT_EQ(match->hud.scoreLabel->getString(), "1 - 1");
    // Past 90:00 the clock runs on without a further check.
    match->flow.state = MatchState::BALL_IN_PLAY;
    match->updateClock();
    EXPECT_EQ(match->clock.clock, kFullTimeClock + 30);
    EXPECT_EQ(match->hud.clockLabel->getString(), "90:00");
}

TEST_F(GameSceneClock, TwoPlayersLevelAtFortyFiveMinutesPlayOnWithoutABreak) {
    openAfterKickOff(MatchMode::TWO_PLAYERS);
    runUpTo(kHalfTimeClock);
    std::size_t before = audio.calls.size();
    match->updateClock();
    EXPECT_EQ(whistlesSince(before), 1);
    EXPECT_TRUE(hudShows("eff/extratime1.png"));
    EXPECT_FALSE(hudShows("eff/halftime1.png"));

    match->clock.periodEndReady = true;
    before = audio.calls.size();
    // Once play stops, the whistle blows but no break follows: the state and the period stay, and
    // the next update takes the clock 30 past 45:00.
    match->updateClock();
    EXPECT_EQ(whistlesSince(before), 1);
    EXPECT_EQ(match->flow.state, MatchState::BALL_IN_PLAY);
    EXPECT_EQ(match->clock.period, 1);
    match->updateClock();
    EXPECT_EQ(match->clock.clock, kHalfTimeClock + 30);
}

TEST_F(GameSceneClock, AMatchWonByTimeSendsTheWinnersCelebratingAndTheGameSetEmptiesTheHud) {
    const struct {
        int score1;
        int score2;
        PlayerState keeper1;
        PlayerState keeper2;
    } cases[] = {
        // Team 1's goalkeeper keeps his state; team 2's celebrates with his team.
        {2, 1, PlayerState::READY, PlayerState::LOSING},
        {0, 1, PlayerState::LOSING, PlayerState::CELEBRATING},
    };
    // Each case opens a fresh match and closes it at the end, so nothing carries over from one
    // score to the next.
    for (const auto& c : cases) {
        openAfterKickOff(MatchMode::VERSUS_COMPUTER);
        match->clock.period = 2;
        match->flow.score1 = c.score1;
        match->flow.score2 = c.score2;
        // Team 1's keeper starts READY, so the case where team 1 wins shows that he keeps that
        // state instead of celebrating.
        team(1, kGoalkeeperIndex)->state = PlayerState::READY;
        team(2, 4)->state = PlayerState::STUNNED;
        team(2, 4)->nextState = PlayerState::READY;
        runUpTo(kFullTimeClock);
        match->clock.periodEndReady = true;
        // periodEndReady is already set, so this one update at the limit ends the match by time.
        match->updateClock();
        EXPECT_EQ(match->flow.state, MatchState::MATCH_OVER);
        const bool team1Won = c.score1 > c.score2;
        EXPECT_EQ(team(1, 0)->state, team1Won ? PlayerState::CELEBRATING : PlayerState::LOSING);
        EXPECT_EQ(team(2, 0)->state, team1Won ? PlayerState::LOSING : PlayerState::CELEBRATING);
        EXPECT_EQ(team(1, kGoalkeeperIndex)->state, c.keeper1);
        EXPECT_EQ(team(2, kGoalkeeperIndex)->state, c.keeper2);
        // The stunned one keeps his stun and takes his side's state when it ends.
        EXPECT_EQ(team(2, 4)->state, PlayerState::STUNNED);
        EXPECT_EQ(team(2, 4)->nextState, team1Won ? PlayerState::LOSING : PlayerState::CELEBRATING);

        const std::size_t before = audio.calls.size();
        stepSeconds(1.1f);
        EXPECT_EQ(countOf(effectsSince(before), "sound/end.wav"), 1);
        EXPECT_EQ(match->hud.scoreBar, nullptr);
        EXPECT_TRUE(hudShows("eff/gameset1.png"));
        EXPECT_FALSE(match->aim.humanMayAim);
        // Back from the background after the game set: no menu, and nothing reaches for the
        // emptied HUD's nodes.
        markBackground();
        stepFrame();
        EXPECT_EQ(match->flow.state, MatchState::MATCH_OVER);
        // Only the case in which team 1 wins writes the picture, 0.4 s later.
        if (team1Won) {
            stepSeconds(0.4f);
            writeFrame("game_set.png");
        }
        closeMatch();
    }
}

TEST_F(GameSceneClock, ThePeriodBannerSlidesInStandsTwoAndAHalfSecondsAndFades) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    // Period 1 puts up the half-time banner, which is found below by its texture
    // eff/halftime1.png.
    match->showHalfTime(1);
    engine::Texture2D* left = director->getTextureCache()->addImage("eff/halftime1.png");
    // Finds the banner among the HUD layer's children by texture pointer, and returns nullptr once
    // the sprite has been removed.
    const auto banner = [&]() -> engine::Sprite* {
        for (engine::Node* child : match->screen.hudLayer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite != nullptr && sprite->getTexture() == left) {
                return sprite;
            }
        }
        return nullptr;
    };
    const engine::Vec2 centre(matchtest::kDesignWidth / 2, matchtest::kDesignHeight / 2);
    // Seconds after it was shown, and its opacity then (-1: gone).
    const struct {
        float at;
        int opacity;
    } cases[] = {{0.6f, 255}, {2.9f, 255}, {3.25f, 128}, {3.45f, 25}, {3.55f, -1}};
    float elapsed = 0.0f;
    for (const auto& c : cases) {
        // Steps only the time since the previous case, so `elapsed` counts seconds since the
        // banner was shown.
        stepSeconds(c.at - elapsed);
        elapsed = c.at;
        engine::Sprite* half = banner();
        if (c.opacity < 0) {
            EXPECT_EQ(half, nullptr) << c.at;
            continue;
        }
        ASSERT_NE(half, nullptr) << c.at;
        // Actions start a frame after they are run.
        EXPECT_NEAR(half->getOpacity(), c.opacity, 12) << c.at;
        EXPECT_EQ(half->getPosition(), centre) << c.at;
    }
}

TEST_F(GameSceneClock, TheLongBallWipeHidesTheWholeScreen) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    match->playSceneBallWipe(2);
    // Grown to 22 and standing still.
    stepSeconds(1.0f);
    const host::FramePixels withEverything = frame();
    writeFrame("ball_wipe.png");
    // The same frame with nothing but the wipe: the pitch, the weather and the rest of the HUD
    // gone. Every pixel must be the same.
    engine::Node* wipe = nullptr;
    // Hides every HUD child except the wipe sprite; the texture is fetched from the cache for each
    // child and compared by pointer.
    for (engine::Node* child : match->screen.hudLayer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite != nullptr && sprite->getTexture() == director->getTextureCache()->addImage("eff/sceneball.png")) {
            wipe = sprite;
        } else {
            child->setVisible(false);
        }
    }
    ASSERT_NE(wipe, nullptr);
    EXPECT_FLOAT_EQ(wipe->getScale(), 22.0f);
    match->screen.pitchLayer->setVisible(false);
    match->screen.weatherLayer->setVisible(false);
    stepFrame();
    const host::FramePixels wipeAlone = frame();
    int differing = 0;
    // Only red, green and blue are compared, so a difference in alpha alone does not count.
    for (int y = 0; y < matchtest::kFrameHeight; ++y) {
        for (int x = 0; x < matchtest::kFrameWidth; ++x) {
            const std::uint8_t* a = withEverything.at(x, y);
            const std::uint8_t* b = wipeAlone.at(x, y);
            differing += (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ? 1 : 0;
        }
    }
    // Zero differing pixels means the wipe alone decides every pixel of the frame.
    EXPECT_EQ(differing, 0);
}

} // namespace
