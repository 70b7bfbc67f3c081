// Restarts after a stoppage: who restarts and from which figure, the kick-off after a goal and at
// the start of a period, the turn handed to a human or the computer, the camera back on the ball;
// and after a goal, the golden-goal end or the kick-off to come.

#include "game/match/GameScene.h"

#include "engine/foundation/Log.h"
#include "engine/foundation/Timer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/match/Lineup.h"
#include "game/match/MatchClock.h"
#include "game/match/Player.h"
#include "game/match/StoppageRules.h"

namespace {

/// The computer takes a restart this long after it is placed.
constexpr float kComputerRestartDelay = 2.0f;
/// The kick-off banner comes this long after a goal's restart.
constexpr float kKickOffBannerDelay = 1.0f;
/// The kick-off taker stands this many pitch units beside the ball, on his own half.
constexpr float kTakerBeside = 10.5f;
// The score bar's name places, from its lower-left corner: the side playing from the left first.
const engine::Vec2 kLeftNameOffset(160, 50);
const engine::Vec2 kRightNameOffset(592, 50);
/// The game-set banner follows the final whistle after this long.
constexpr float kGameSetDelay = 1.0f;
// After a goal: the ball wipe at 3 s, the kick-off placed under it.
constexpr float kGoalWipeDelay = 3.0f;

} // namespace

void GameScene::resetPositions() {
    const MatchState entry = flow.state;
    if (entry != MatchState::MATCH_OVER) {
        unschedule(engine::selectorOf(&GameScene::updateTeams));
    }
    unschedule(engine::selectorOf(&GameScene::updateBall));
    flow.timeScale = 1.0f;
    showGoalLineMarkers(false);
    ball.ball->stopAllActions();
    ball.collisionArmed = true;
    const float s = screen.pitchScale;
    ball.ball->setScale(s);
    ball.shadow->setScale(s);

    if (aim.lastTouchSide == 1 || aim.lastTouchSide == 2) {
        handRestart();
    }
    switch (entry) {
    case MatchState::GOAL_CELEBRATION: kickOffAfterGoal(); break;
    case MatchState::PERIOD_BREAK: startPeriod(); break;
    case MatchState::MATCH_OVER:
        unschedule(engine::selectorOf(&GameScene::updateBall));
        scatterTeamsAtFullTime();
        break;
    default: break;
    }
    if (entry != MatchState::MATCH_OVER) {
        pointCameraAtBall();
    }
    if (!clock.running) {
        clock.periodEndReady = true;
    }
}

void GameScene::handRestart() {
    const RestartingTeam restart = restartingTeam(aim.lastTouchSide, clock.period);
    const engine::Vec2 reference = restart.fromLandingSpot ? ball.motion.landingSpot : ball.outSpot;
    std::vector<engine::Vec2> bodies;
    for (int i = 0; i < kFieldPlayers; ++i) {
        bodies.push_back(teamFigure(restart.team, i)->body->getPosition());
    }
    // The farthest: the placement brings him to the spot.
    aim.kickerIndex = farthestFrom(bodies, reference);
    const bool twoPlayers = screen.mode == MatchMode::TWO_PLAYERS;
    const auto place = [this] {
        switch (flow.state) {
        case MatchState::THROW_IN: placeThrowIn(); return true;
        case MatchState::GOAL_KICK: placeGoalKick(); return true;
        case MatchState::CORNER_KICK: placeCornerKick(); return true;
        default: return false;
        }
    };
    const auto handToTeam2 = [&](bool placed, const char* progress) {
        if (twoPlayers) {
            aim.humanMayAim = true;
            flow.turnOwner = 2;
        } else if (placed) {
            engine::log("%s", progress);
            runAfter(kComputerRestartDelay, [this] { playComputerTurn(); });
        }
    };

    if (restart.team == 1) {
        aim.humanMayAim = true;
        aim.loft = teamFigure(1, aim.kickerIndex)->kickDivisor;
        place();
        if (twoPlayers) {
            flow.turnOwner = 1;
        }
    } else if (!restart.fromLandingSpot) {
        aim.loft = teamFigure(2, aim.kickerIndex)->kickDivisor;
        handToTeam2(place(), "Check3");
    } else {
        // The loft is read after the placement: a goal kick takes the goalkeeper's.
        handToTeam2(place(), "Check4");
        aim.loft = teamFigure(2, aim.kickerIndex)->kickDivisor;
    }
}

void GameScene::kickOffAfterGoal() {
    ball.ball->stopAllActions();
    runAfter(kKickOffBannerDelay, [this] { showKickOff(); });
    const bool left = flow.ballOut == BallOutState::GOAL_LEFT;
    if (!left && flow.ballOut != BallOutState::GOAL_RIGHT) {
        engine::log(clock.period == 1 ? "resetposition : ballstate error" : "resetposition : ballstate error2");
        return;
    }
    // The side that conceded kicks off from its own half.
    const int team = left ? leftTeam(clock.period) : 3 - leftTeam(clock.period);
    placeKickOffTaker(team, left);
    if (team == 1) {
        aim.humanMayAim = true;
        if (screen.mode == MatchMode::TWO_PLAYERS) {
            flow.turnOwner = 1;
        }
        flow.state = MatchState::READY;
    } else if (screen.mode == MatchMode::TWO_PLAYERS) {
        aim.humanMayAim = true;
        flow.state = MatchState::READY;
        flow.turnOwner = 2;
    } else {
        // The state stays a celebration until the computer kicks.
        engine::log(clock.period == 1 ? "Check5" : "Check6");
        runAfter(kComputerRestartDelay, [this] { playComputerTurn(); });
    }
}

void GameScene::startPeriod() {
    ball.ball->stopAllActions();
    for (engine::Node*& node : hud.loadingNodes) {
        if (node != nullptr) {
            screen.hudLayer->removeChild(node, true);
            node = nullptr;
        }
    }
    // The side defending the left goal kicks off: team 2 in the second half, team 1 in extra time.
    const int team = leftTeam(clock.period);
    placeKickOffTaker(team, true);

    const engine::Vec2 bar = hud.scoreBar->getPosition();
    hud.team1Name->setPosition(bar + (team == 1 ? kLeftNameOffset : kRightNameOffset));
    hud.team2Name->setPosition(bar + (team == 1 ? kRightNameOffset : kLeftNameOffset));
    // The bar is symmetric but for the teams' colour marks at the plates' outer ends, so
    // mirroring its picture takes each mark along with its name. Only the texture turns: a
    // negative scale would mirror the score, its child, as well.
    hud.scoreBar->setFlippedX(team != 1);
    showScore();

    const bool twoPlayers = screen.mode == MatchMode::TWO_PLAYERS;
    if (clock.period == 2) {
        aim.humanMayAim = false;
        if (twoPlayers) {
            aim.humanMayAim = true;
            flow.turnOwner = 2;
        } else {
            runAfter(kComputerRestartDelay, [this] { playComputerTurn(); });
        }
    } else {
        aim.humanMayAim = true;
        if (twoPlayers) {
            flow.turnOwner = 1;
        }
    }
    flow.state = MatchState::READY;
}

void GameScene::placeKickOffTaker(int team, bool fromLeft) {
    const float s = screen.pitchScale;
    const float h = ball.ball->getContentSize().height;
    const engine::Vec2 centre(pitch.size.width * s / 2, pitch.size.height * s / 2);
    ball.ball->setPosition(centre);
    ball.shadow->setPosition(centre.x, centre.y - h * s / 2);

    const int taker = team == 1 ? aim.kickOffTaker1 : aim.kickOffTaker2;
    aim.kickerIndex = taker;
    Player* kicker = teamFigure(team, taker);
    const engine::Vec2 shadow = ball.shadow->getPosition();
    const float beside = kTakerBeside * s;
    kicker->body->setPosition(shadow.x + (fromLeft ? -beside : beside), shadow.y - h * s / 2);
    kicker->setFlippedX(fromLeft);
    aim.lastTouchSide = fromLeft ? 1 : 2;

    const int nobody = teams.teamSize + 1;
    placeTeamsInFormation(team == 1 ? taker : nobody, team == 2 ? taker : nobody);
    kicker->body->stopAllActions();
    kicker->shadow->stopAllActions();
    kicker->setState(PlayerState::READY);
    kicker->setPosition(kicker->body->getPosition());
}

void GameScene::pointCameraAtBall() {
    const engine::Vec2 ballAt = ball.ball->getPosition();
    ball.cameraTarget->setPosition(ballAt.x, (ballAt.y + ball.shadow->getPositionY()) / 2);
    followNode(ball.cameraTarget);
    if (weather.kind == WeatherKind::SUNSHINE || weather.kind == WeatherKind::DARK ||
        weather.kind == WeatherKind::THUNDERSTORM) {
        followCamera(ball.cameraTarget);
    }
    updateMiniMap();
}

void GameScene::restartAfterGoal() {
    flow.state = MatchState::GOAL_CELEBRATION;
    const float limit = screen.mode == MatchMode::TWO_PLAYERS ? kHalfTimeClock : kFullTimeClock;
    if (clock.clock > limit) {
        // Golden goal: past the limit a decided score ends the match; a level one places nothing.
        if (flow.score1 != flow.score2) {
            flow.state = MatchState::MATCH_OVER;
            endMatch(kFieldPlayers);
        }
        return;
    }
    runAfter(flow.restartDelay + kGoalWipeDelay, [this] { resetPositions(); });
    runAfter(kGoalWipeDelay, [this] { playSceneBallWipe(1); });
}

void GameScene::takeOutcome(Player* figure, PlayerState outcome) {
    if (figure->state == PlayerState::STUNNED) {
        figure->nextState = outcome;
        return;
    }
    figure->body->stopAllActions();
    figure->setState(outcome);
}

void GameScene::endMatch(int figuresPerTeam) {
    const int winners = flow.score1 > flow.score2 ? 1 : 2;
    const int losers = 3 - winners;
    for (int i = 0; i < figuresPerTeam; ++i) {
        for (int team = 1; team <= 2; ++team) {
            takeOutcome(teamFigure(team, i), team == winners ? PlayerState::CELEBRATING : PlayerState::LOSING);
        }
    }
    teamFigure(losers, kGoalkeeperIndex)->setState(PlayerState::LOSING);
    runAfter(kGameSetDelay, [this] { showGameSet(); });
}
