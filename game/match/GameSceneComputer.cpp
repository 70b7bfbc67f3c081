// The computer's turn: team 2's kicker picks a target by his position and one roll, turns it into
// a direction and a power, the restarts force their directions, everyone starts to run, and the
// kick follows the wind-up.

#include "game/match/GameScene.h"

#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Random.h"
#include "engine/scene/Sprite.h"
#include "game/match/ComputerShot.h"
#include "game/match/ComputerTarget.h"
#include "game/match/MatchAngles.h"
#include "game/match/MatchRandom.h"
#include "game/match/Player.h"

#include <cmath>

namespace {

/// The ball lies this many pitch units, halved, before the kicker's feet as he winds up.
constexpr float kBallBeforeFeet = 21.0f;

} // namespace

void GameScene::playComputerTurn() {
    // In a two-player match the second player aims for team 2. Aiming is handed over with the ball
    // held, and nothing is chosen or kicked here.
    if (screen.mode == MatchMode::TWO_PLAYERS) {
        // The second player aims.
        aim.humanMayAim = true;
        ball.held = true;
        return;
    }
    Player* kicker = teamFigure(2, aim.kickerIndex);
    // One roll from randomInt(1, 10) goes to chooseComputerTarget together with team 2's line-up,
    // the kicker's index and the period.
    const int roll = engine::randomInt(1, 10);
    TeamLine line;
    for (int i = 0; i < kTeamSize; ++i) {
        Player* figure = teamFigure(2, i);
        line.types[i] = figure->type;
        line.xs[i] = figure->body->getPositionX();
    }
    const ComputerTarget target = chooseComputerTarget(line, aim.kickerIndex, roll, clock.period);
    // With no target, the direction and power already in aim are used.
    if (target.kind != ComputerTarget::Kind::None) {
        // Team 2 attacks the left goal in the first period.
        const engine::Rect& mouth = clock.period == 2 ? pitch.zones.goalFrames.rightMouth : pitch.zones.goalFrames.leftMouth;
        const engine::Vec2 to = target.kind == ComputerTarget::Kind::Shoot
                                    ? engine::Vec2(mouth.getMidX(), mouth.getMidY())
                                    : teamFigure(2, target.index)->body->getPosition();
        const engine::Vec2 from = kicker->body->getPosition();
        const float dx = from.x - to.x;
        const float dy = from.y - to.y;
        // from − to points from the target back at the kicker, so adding 180° turns it toward the
        // target. A target straight to his left (dx 100, dy 0) gives 0 + 180 = 180°. The result
        // lies above 0 and up to 360.
        aim.kickDirection = std::atan2(dy, dx) * kDegreesPerRadian + 180.0f;
        // Power depends only on the signed horizontal distance.
        aim.kickPower = computeShotPower(dx);
    }
    // Only a ball out over the top or bottom touchline counts as a throw-in; a corner kick may
    // also get a forced direction.
    const bool throwIn = flow.state == MatchState::THROW_IN &&
                         (flow.ballOut == BallOutState::TOP_TOUCHLINE || flow.ballOut == BallOutState::BOTTOM_TOUCHLINE);
    if (throwIn || flow.state == MatchState::CORNER_KICK) {
        // A fraction made from one raw draw of the random engine goes to restartDirection. An
        // empty result keeps the aimed direction.
        const double fraction = unitFraction(engine::getRandomEngine()());
        if (const std::optional<float> forced = restartDirection(flow.state, flow.ballOut, fraction)) {
            aim.kickDirection = *forced;
        }
    }

    float delay = 0.0f;
    // Only READY team figures start to run, and the team 2 kicker keeps his kicking or throwing
    // state. The referee, drunkards and cyclists are started whatever their state, while dogs
    // start only from READY.
    for (int i = 0; i < kTeamSize; ++i) {
        if (i == aim.kickerIndex) {
            // The kick waits the thrower's action unit for a throw-in, or the time
            // windUpComputerKicker returns.
            delay = throwIn ? kicker->actionUnit : windUpComputerKicker(kicker, aim.kickDirection);
            if (throwIn) {
                kicker->setState(PlayerState::THROWING_IN);
            }
        } else if (teamFigure(2, i)->state == PlayerState::READY) {
            teamFigure(2, i)->setState(PlayerState::RUNNING);
        }
        if (teamFigure(1, i)->state == PlayerState::READY) {
            teamFigure(1, i)->setState(PlayerState::RUNNING);
        }
    }
    teams.figures[kRefereeEntry]->setState(PlayerState::RUNNING);
    for (const std::vector<Player*>* wanderers : {&teams.drunkards, &teams.cyclists}) {
        for (Player* figure : *wanderers) {
            figure->setState(PlayerState::RUNNING);
        }
    }
    for (Player* dog : teams.dogs) {
        if (dog->state == PlayerState::READY) {
            dog->setState(PlayerState::RUNNING);
        }
    }
    aim.humanMayAim = false;
    // Direction and power are copied into the lambda, so the delayed kick uses this turn's values
    // even if aim changes before it fires.
    const float direction = aim.kickDirection;
    const float power = aim.kickPower;
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, direction, power] { kickBall(direction, power); }),
                                       nullptr));
}

float GameScene::windUpComputerKicker(Player* kicker, float direction) {
    const float s = screen.pitchScale;
    // Above 90 and up to 270 degrees the ball goes left: he stands to its right.
    const bool goesLeft = direction > 90.0f && direction <= 270.0f;
    kicker->setFlippedX(!goesLeft);
    kicker->setFacing(goesLeft ? Player::kFacingLeft : Player::kFacingRight);
    const engine::Vec2 feet = kicker->body->getPosition();
    const float h = ball.ball->getContentSize().height;
    // The ball is set half of 21 scaled units before his feet on the kick side. The shadow rests
    // one ball height above his feet, and the ball half a scaled height above the shadow.
    const float x = feet.x + (goesLeft ? -1.0f : 1.0f) * s * kBallBeforeFeet * 0.5f;
    const float y = feet.y + h;
    ball.shadow->setPosition(x, y);
    ball.ball->setPosition(x, y + h * s * 0.5f);
    kicker->setState(PlayerState::KICKING);
    // playComputerTurn waits half the kicker's lead time before calling kickBall.
    return kicker->kickLeadTime / 2;
}

float GameScene::computeShotPower(float dx) {
    const Player* kicker = teamFigure(2, aim.kickerIndex);
    // The leading :: calls the namespace-scope computeShotPower, not this member, which would call
    // itself.
    return ::computeShotPower(dx, {kicker->power, kicker->stamina, kicker->maxStamina, kicker->kickDivisor},
                              screen.pitchScale);
}
