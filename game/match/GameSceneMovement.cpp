// The teams' movement while the ball is in play, one frame at a time: field players chase a ball
// inside their zone or run back to their spots, goalkeepers keep between ball and goal, a
// scoring side runs to its scorer; runners face the ball and kick up dust. The same update then
// moves the referee and the intruders (GameSceneIntruders.cpp).

#include "game/match/GameScene.h"

#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionScaleTo.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameSceneNodes.h"
#include "game/match/Heading.h"
#include "game/match/Player.h"
#include "game/match/TeamMovement.h"

namespace {

/// A field player this close (points) to the landing spot goes for the ball itself.
constexpr float kNearLandingSpot = 50.0f;
/// A field player this close (points) to its home spot stands.
constexpr float kHomeArrival = 2.0f;

constexpr const char* kDustPicture = "eff/dust.png";
constexpr float kDustScale = 2.0f;
constexpr float kDustGrownScale = 4.0f;
constexpr int kDustTurns = 360;

} // namespace

void GameScene::updateTeams(float) {
    if (flow.state == MatchState::PAUSE_MENU) {
        return;
    }
    const auto setAll = [this](PlayerState from, PlayerState to) {
        for (int i = 0; i < teams.teamSize; ++i) {
            for (Player* figure : {teams.team1[i], teams.team2[i]}) {
                if (figure->state == from) {
                    figure->setState(to);
                }
            }
        }
    };
    if (ball.held) {
        setAll(PlayerState::RUNNING, PlayerState::READY);
    } else if (flow.state == MatchState::BALL_IN_PLAY) {
        // An idle figure runs again; it stands only while it keeps to its spot.
        setAll(PlayerState::READY, PlayerState::RUNNING);
    }
    for (Player* figure : teams.team1) {
        moveTeamFigure(figure, true);
    }
    for (Player* figure : teams.team2) {
        moveTeamFigure(figure, false);
    }

    moveReferee();
    moveCrossers(true);
    moveCrossers(false);
    moveDogs();
    if (flow.state == MatchState::MATCH_OVER) {
        return;
    }
    updateClock();
    if (flow.state == MatchState::READY) {
        // A figure has the ball: the run of play is over.
        stopOffTeamRunners();
        unschedule(engine::selectorOf(&GameScene::updateTeams));
        unschedule(engine::selectorOf(&GameScene::updateBall));
    }
}

void GameScene::moveTeamFigure(Player* figure, bool firstTeam) {
    switch (figure->state) {
    case PlayerState::RUNNING:
        if (figure->isGoalkeeper()) {
            moveGoalkeeper(figure, firstTeam);
        } else {
            moveFieldPlayer(figure, firstTeam);
        }
        afterTeamRun(figure);
        break;
    case PlayerState::CELEBRATING: moveCelebrator(figure, firstTeam ? teams.team1 : teams.team2); break;
    case PlayerState::LOSING: {
        const engine::Vec2 body = figure->body->getPosition();
        figure->setPosition(body);
        figure->setHitBoxes(body);
        break;
    }
    default: break;
    }
    figure->setHitBoxes(figure->body->getPosition());
    screen.pitchLayer->reorderChild(figure->body,
                                    pitchDepth(figure->body->getPositionY(), pitch.size.height, screen.pitchScale));
}

void GameScene::moveFieldPlayer(Player* figure, bool firstTeam) {
    const int half = clock.period - 1;
    const FieldZones& zones = (firstTeam ? teams.zones1 : teams.zones2)[figure->index];
    const engine::Vec2 body = figure->body->getPosition();
    const float ballHeight = ball.ball->getContentSize().height;
    engine::Vec2 target = zones.homeSpots[half];
    if (zones.squares[half][teams.zoneChoice - 1].intersectsRect(ball.hitRect)) {
        const bool nearBall = body.distance(ball.motion.landingSpot) <= kNearLandingSpot;
        const engine::Vec2 spot = nearBall ? ball.shadow->getPosition() : ball.motion.landingSpot;
        target = engine::Vec2(spot.x, spot.y + ballHeight);
    }
    const HeadingStep step = headingStep(offsetFromReferencePoint(body, target), figure->runSpeed, NearVertical::Adjust);
    figure->body->setPosition(step.movedFrom(body, flow.timeScale));
    // Measured from the body, while it aims from 20 points higher: it may run past its spot.
    if (zones.homeSpots[half].distance(figure->body->getPosition()) < kHomeArrival) {
        figure->setState(PlayerState::READY);
    }
}

void GameScene::moveGoalkeeper(Player* keeper, bool firstTeam) {
    const bool defendsLeft = firstTeam == (clock.period == 1);
    const std::optional<engine::Vec2> target =
        keeperTarget(defendsLeft ? GoalSide::Left : GoalSide::Right, ball.shadow->getPosition(),
                     ball.ball->getContentSize().height, screen.pitchScale, pitch.size);
    if (!target) {
        // The ball is behind his goal line.
        return;
    }
    const engine::Vec2 body = keeper->body->getPosition();
    const HeadingStep step = headingStep(offsetFromReferencePoint(body, *target), keeper->runSpeed, NearVertical::Keep);
    keeper->body->setPosition(step.movedFrom(body, flow.timeScale));
}

void GameScene::moveCelebrator(Player* figure, const std::vector<Player*>& team) {
    const engine::Vec2 body = figure->body->getPosition();
    // A goalkeeper has no one to run to (and is never sent celebrating).
    engine::Vec2 offset = engine::Vec2::ZERO;
    if (!figure->isGoalkeeper()) {
        // The scorer runs to his goalkeeper, everybody else to the scorer.
        const Player* leader = team[figure->index == aim.kickerIndex ? kTeamSize - 1 : aim.kickerIndex];
        const engine::Vec2 target = leader->body->getPosition();
        offset = body - target;
        if (body.x > target.x && figure->body->isFlippedX()) {
            figure->setFlippedX(false);
            figure->setFacing(Player::kFacingLeft);
        } else if (body.x <= target.x && !figure->body->isFlippedX()) {
            figure->setFlippedX(true);
            figure->setFacing(Player::kFacingRight);
        }
    }
    const HeadingStep step = headingStep(offset, figure->runSpeed, NearVertical::Adjust);
    figure->body->setPosition(step.movedFrom(body, flow.timeScale));
    figure->setPosition(figure->body->getPosition());
    figure->setHitBoxes(figure->body->getPosition());
}

void GameScene::afterTeamRun(Player* figure) {
    const engine::Vec2 body = figure->body->getPosition();
    figure->setPosition(body);
    figure->setHitBoxes(body);
    raiseDust(figure);
    faceTowards(figure, ball.shadow->getPositionX());
}

void GameScene::faceTowards(Player* figure, float x) {
    // An unflipped figure faces towards smaller x. Only team players keep a facing.
    const float ownX = figure->body->getPositionX();
    const bool team = figure->isTeamPlayer();
    if (ownX < x && !figure->body->isFlippedX()) {
        figure->setFlippedX(true);
        if (team) {
            figure->setFacing(Player::kFacingRight);
        }
    } else if (ownX > x && figure->body->isFlippedX()) {
        figure->setFlippedX(false);
        if (team) {
            figure->setFacing(Player::kFacingLeft);
        }
    }
}

void GameScene::raiseDust(const Player* runner) {
    if (!raisesDust(runner->frameCounter, runner->runFrameTicks)) {
        return;
    }
    const engine::Vec2 body = runner->body->getPosition();
    engine::Sprite* puff = screenPicture(kDustPicture);
    puff->setScale(kDustScale);
    puff->setRotation(static_cast<float>(engine::randomInt(0, kDustTurns)));
    puff->setPosition(dustPuffPosition(body, ball.shadow->getPositionX()));
    screen.pitchLayer->addChild(puff, static_cast<int>(pitch.size.height * screen.pitchScale - body.y + 1));
    const float seconds = dustPuffSeconds(flow.timeScale);
    puff->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(seconds, kDustGrownScale), engine::FadeOut::create(seconds),
                              nullptr),
        engine::RemoveSelf::create(true), nullptr));
}
