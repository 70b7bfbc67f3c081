// The ball against the figures on the screen: catches, punches, knock-downs and traps, what a
// take does to the run of play, and whose turn it is afterwards.

#include "tests/game/match/KickFixtures.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

namespace {

using matchtest::KickHarness;

// Puts the ball on a chosen figure's body box and calls checkBallHitsPlayers directly, so the
// outcome of one contact can be read without a kick.
class MatchContact : public KickHarness {
protected:
    // Team rows 4 and 40 with only sound effects on, so the crash and cheer effects can be
    // counted; the 1.5 s lets the opening run before the test takes over.
    void open(MatchMode mode) {
        presetExhibition(mode, 4, 40);
        setSound(false, true, false);
        openMatch();
        stepSeconds(1.5f);
        // Forced to READY so each case starts from the same state; a contact that does not take
        // the ball then has to move play to BALL_IN_PLAY itself.
        match->flow.state = MatchState::READY;
        clearThePitch();
    }

    /// `figure` running at `feet`, and the ball in play in the middle of its body box, `height`
    /// points up and moving left.
    void ballAt(Player* figure, engine::Vec2 feet, float height, float verticalSpeed, bool justKicked) {
        figure->setState(PlayerState::RUNNING);
        figure->body->setPosition(feet);
        figure->setPosition(feet);
        const engine::Rect box = figure->bodyBox;
        const engine::Vec2 middle(box.getMidX(), box.getMidY());
        placeBall({middle.x, middle.y - restHeight() - height}, height, {-3, 1}, verticalSpeed);
        // The velocity (−3, 1) moves the ball left, so a positive x velocity afterwards shows that
        // the figure deflected it.
        match->ball.motion.justKicked = justKicked;
    }

    // Flashes and the damage number are added to the pitch layer, so this count measures them
    // coming and going.
    int pitchChildren() const { return static_cast<int>(match->screen.pitchLayer->getChildrenCount()); }
};

// Thresholds: a keeper takes a ball up to 20 points high, is knocked down from 20.5 to 69.5, and
// lets it pass at 70.5; a field figure is knocked down at 14.5 only by a ball still rising from
// the kick, and takes a falling or bounced one.
TEST_F(MatchContact, EachFigureMeetsTheBallByItsKindAndHeight) {
    open(MatchMode::VERSUS_COMPUTER);
    const struct {
        const char* name;
        int index; ///< in team 2; 10 keeps goal
        float height;
        float verticalSpeed;
        bool justKicked;
        PlayerState after;
        MatchState play;
        bool deflected;
    } cases[] = {
        {"keeper, 19.5", 10, 19.5f, -1, false, PlayerState::READY, MatchState::READY, false},
        {"keeper, 20.5", 10, 20.5f, -1, false, PlayerState::KNOCKED_DOWN, MatchState::BALL_IN_PLAY, true},
        {"keeper, 69.5", 10, 69.5f, 1, true, PlayerState::KNOCKED_DOWN, MatchState::BALL_IN_PLAY, true},
        {"keeper, 70.5", 10, 70.5f, 1, true, PlayerState::RUNNING, MatchState::BALL_IN_PLAY, false},
        {"field, 14.5, rising from the kick", 3, 14.5f, 1, true, PlayerState::KNOCKED_DOWN, MatchState::BALL_IN_PLAY,
         true},
        {"field, 14.5, falling", 3, 14.5f, -1, true, PlayerState::READY, MatchState::READY, false},
        {"field, 14.5, rising after a bounce", 3, 14.5f, 1, false, PlayerState::READY, MatchState::READY, false},
        {"field, 15.5", 3, 15.5f, 1, true, PlayerState::RUNNING, MatchState::BALL_IN_PLAY, false},
    };
    for (const auto& c : cases) {
        Player* figure = match->teams.team2[c.index];
        // A take in the previous case leaves the ball held, and a held ball would not be checked
        // against the next figure.
        match->ball.held = false;
        ballAt(figure, {3000, 2000}, c.height, c.verticalSpeed, c.justKicked);
        match->checkBallHitsPlayers();
        EXPECT_EQ(figure->state, c.after) << c.name;
        EXPECT_EQ(match->flow.state, c.play) << c.name;
        // Only a knock-down turns the ball back to the right; a take stops play and a ball passing
        // over keeps moving left.
        EXPECT_EQ(match->ball.motion.velocity.x > 0, c.deflected) << c.name;
        // Stops the knock-down's actions and moves the figure out of RUNNING so it does not meet
        // the ball in later cases.
        figure->body->stopAllActions();
        figure->setState(PlayerState::LOSING);
    }
}

// A rising ball at 5 points knocks down a field figure; the victim is then recorded as kicker
// index 3 on side 2, as if it had touched the ball last.
TEST_F(MatchContact, AKnockDownFlashesShowsTheDamageAndNamesTheVictimLastToTouch) {
    open(MatchMode::VERSUS_COMPUTER);
    Player* victim = match->teams.team2[3];
    const int children = pitchChildren();
    ballAt(victim, {3000, 2000}, 5, 1, true);
    match->checkBallHitsPlayers();
    ASSERT_EQ(victim->state, PlayerState::KNOCKED_DOWN);
    EXPECT_EQ(match->aim.kickerIndex, 3);
    EXPECT_EQ(match->aim.lastTouchSide, 2);
    EXPECT_GT(victim->damage, 0);
    EXPECT_EQ(countEffects("sound/crash.wav"), 1);
    // Two flash sprites and the damage number.
    EXPECT_EQ(pitchChildren(), children + 3);
    engine::Label* damage = nullptr;
    for (engine::Node* child : match->screen.pitchLayer->getChildren()) {
        // The damage label is told apart from the two flash sprites by its z-order of 2000.
        if (auto* label = dynamic_cast<engine::Label*>(child); label != nullptr && child->getLocalZOrder() == 2000) {
            damage = label;
        }
    }
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->getString(), "-" + std::to_string(victim->damage));
    // After 1.6 s all three effects have been removed from the pitch layer.
    stepSeconds(1.6f);
    EXPECT_EQ(pitchChildren(), children);
}

// Team 1's row-5 figure takes a ball at height 0, which was last touched by its own side.
TEST_F(MatchContact, ATakeStopsEveryRunnerAndShowsTheTakersBannerAndTheGauges) {
    open(MatchMode::VERSUS_COMPUTER);
    Player* taker = match->teams.team1[5];
    Player* mate = match->teams.team1[2];
    Player* opponent = match->teams.team2[7];
    for (Player* runner : {mate, opponent, match->teams.figures[GameScene::kRefereeEntry]}) {
        runner->setState(PlayerState::RUNNING);
    }
    // A time scale of 2 and a blocked aim are set beforehand so the test shows the take resetting
    // both.
    match->flow.timeScale = 2.0f;
    match->aim.humanMayAim = false;
    match->aim.lastTouchSide = 1;
    ballAt(taker, {3000, 2000}, 0, 0, false);
    taker->facing = Player::kFacingRight;
    match->checkBallHitsPlayers();

    EXPECT_EQ(match->flow.state, MatchState::READY);
    EXPECT_TRUE(match->ball.held);
    EXPECT_TRUE(match->aim.humanMayAim);
    EXPECT_EQ(match->aim.kickerIndex, 5);
    // The take sets the aim's loft to the taker's kickDivisor.
    EXPECT_EQ(match->aim.loft, taker->kickDivisor);
    for (Player* figure : {taker, mate, opponent, match->teams.figures[GameScene::kRefereeEntry]}) {
        EXPECT_EQ(figure->state, PlayerState::READY);
    }
    EXPECT_EQ(match->flow.timeScale, 1.0f);
    // A pass from a team-mate.
    EXPECT_EQ(countEffects("sound/cheer1.wav") + countEffects("sound/cheer2.wav"), 1);
    EXPECT_EQ(match->hud.turnBanner1->getOpacity(), 255);
    EXPECT_EQ(match->hud.turnBanner2->getOpacity(), 0);
    for (Player* figure : match->teams.team2) {
        if (figure->gaugeFrame != nullptr) {
            EXPECT_EQ(figure->gaugeFrame->getOpacity(), 255);
        }
    }

    // The ball rolls in front of the taker's feet in 0.2 s; the banner stands 0.7 s, then fades.
    stepSeconds(0.4f);
    // Facing right, the ball's shadow settles 4 × 10.5 points to the right of the taker's feet; at
    // 0.4 s the banner is still fully opaque, and 1 s later it has faded to 0.
    const engine::Vec2 feet = taker->body->getPosition();
    EXPECT_NEAR(match->ball.shadow->getPositionX(), feet.x + 4 * 10.5f, 1e-3);
    EXPECT_EQ(match->hud.turnBanner1->getOpacity(), 255);
    stepSeconds(1.0f);
    EXPECT_EQ(match->hud.turnBanner1->getOpacity(), 0);
}

// With player 1 holding the turn, a take by team 2 in a two-player match hands the turn to player
// 2, whose banner shows.
TEST_F(MatchContact, ATeamTwoTakeInOnePlayerAgainstTwoGivesPlayerTwoTheTurn) {
    open(MatchMode::TWO_PLAYERS);
    match->flow.turnOwner = 1;
    match->aim.humanMayAim = false;
    ballAt(match->teams.team2[4], {3000, 2000}, 0, 0, false);
    testsupport::CapturedLog log;
    match->checkBallHitsPlayers();
    EXPECT_EQ(match->flow.turnOwner, 2);
    EXPECT_TRUE(match->aim.humanMayAim);
    EXPECT_EQ(match->aim.lastTouchSide, 2);
    // A take in a two-player match writes no log line containing "Check".
    EXPECT_EQ(log.linesContaining("Check"), 0u);
    EXPECT_EQ(match->hud.turnBanner2->getOpacity(), 255);
}

// Both teams taking the ball in one step used to leave the human's turn from team 1's take on
// while the computer took team 2's: both sides could kick.
TEST_F(MatchContact, WhenBothTeamsTakeTheBallInOneStepTeamTwoHasIt) {
    // Team 1's and team 2's row-6 figures stand on the same spot, so both meet the ball in one
    // call; in each mode the result is the one a team-2 take alone would give.
    const struct {
        MatchMode mode;
        bool humanMayAim;
        int turnOwner;
        std::size_t computerLines;
    } cases[] = {
        {MatchMode::VERSUS_COMPUTER, false, 1, 1},
        {MatchMode::TWO_PLAYERS, true, 2, 0},
    };
    for (const auto& c : cases) {
        open(c.mode);
        Player* first = match->teams.team1[6];
        Player* second = match->teams.team2[6];
        ballAt(second, {3000, 2000}, 0, 0, false);
        first->setState(PlayerState::RUNNING);
        first->body->setPosition(second->body->getPosition());
        first->setPosition(first->body->getPosition());
        testsupport::CapturedLog log;
        match->checkBallHitsPlayers();
        EXPECT_EQ(match->aim.humanMayAim, c.humanMayAim) << static_cast<int>(c.mode);
        EXPECT_EQ(match->flow.turnOwner, c.turnOwner) << static_cast<int>(c.mode);
        EXPECT_EQ(match->aim.lastTouchSide, 2) << static_cast<int>(c.mode);
        // Against the computer exactly one line containing "Check1" is logged; in a two-player
        // match none is.
        EXPECT_EQ(log.linesContaining("Check1"), c.computerLines) << static_cast<int>(c.mode);
        // Closed so the next case opens a new match from its own saved values.
        closeMatch();
    }
}

} // namespace
