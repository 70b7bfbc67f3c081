// Set pieces: the throw-in, goal kick and corner kick placements, everyone home to the formation,
// and the scattering of the winners when the match is over.

#include "game/match/GameScene.h"

#include "engine/foundation/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/match/Lineup.h"
#include "game/match/Player.h"
#include "game/match/StoppageRules.h"

#include <cstdint>

namespace {

// A thrower on the bottom touchline stands this far below the out spot; the ball is held over
// his head, beside it on his facing side.
constexpr float kThrowerBelow = 6.0f;
constexpr float kThrowBallBeside = 7.0f;
constexpr float kThrowBallAbove = 36.0f;
constexpr float kThrowShadowBelow = 12.0f;
constexpr float kThrowShadowAbove = 9.0f;

// Goal kicks, in pitch units: taken on these x from the y where the ball went out over the bar,
// else from the upper or lower corner of the goal area.
constexpr float kLeftGoalKickX = 208.0f;
constexpr float kRightGoalKickX = 1412.0f;
constexpr float kUpperGoalKickY = 603.0f;
constexpr float kLowerGoalKickY = 342.0f;

// Corner spots, in pitch units.
constexpr float kLeftCornerX = 117.0f;
constexpr float kRightCornerX = 1503.0f;
constexpr float kUpperCornerY = 839.0f;
constexpr float kLowerCornerY = 106.0f;

/// The ball lies this many pitch units, halved, in front of the kicker's feet.
constexpr float kBallBeforeFeet = 21.0f;
/// The referee waits this many pitch units above the ball.
constexpr float kRefereeAbove = 50.0f;

// Winners run around the far end at full time (pitch units).
constexpr int kScatterXFirstHalf[2] = {1296, 1514};
constexpr int kScatterXSecondHalf[2] = {106, 324};
constexpr int kScatterY[2] = {246, 699};

} // namespace

void GameScene::placeBallAtFeet(Player* kicker, bool facingRight) {
    const float s = screen.pitchScale;
    const float h = ball.ball->getContentSize().height;
    const engine::Vec2 feet = kicker->body->getPosition();
    const float x = feet.x + (facingRight ? 1.0f : -1.0f) * kBallBeforeFeet * s * 0.5f;
    ball.shadow->setPosition(x, feet.y + h);
    ball.ball->setPosition(x, feet.y + h + h * s * 0.5f);
    // Drawn behind him.
    screen.pitchLayer->reorderChild(ball.ball, pitchDepth(feet.y, pitch.size.height, s) - 1);
}

void GameScene::placeThrowIn() {
    const float s = screen.pitchScale;
    Player* thrower = teamFigure(restartingTeam(aim.lastTouchSide, clock.period).team, aim.kickerIndex);
    thrower->setState(PlayerState::HOLDING_THROW_IN);
    const float below = flow.ballOut == BallOutState::TOP_TOUCHLINE ? 0.0f : kThrowerBelow * s;
    thrower->body->setPosition(ball.outSpot.x, ball.outSpot.y - below);
    thrower->setPosition(thrower->body->getPosition());

    if (thrower->facing == Player::kFacingRight || thrower->facing == Player::kFacingLeft) {
        const float side = thrower->facing == Player::kFacingRight ? 1.0f : -1.0f;
        const engine::Vec2 body = thrower->body->getPosition();
        const engine::Vec2 shadow = thrower->shadow->getPosition();
        ball.ball->setPosition(body.x + side * kThrowBallBeside * s, body.y + kThrowBallAbove * s);
        ball.shadow->setPosition(shadow.x + side * kThrowBallBeside * s,
                                 shadow.y - kThrowShadowBelow + kThrowShadowAbove * s);
        thrower->setFlippedX(thrower->facing == Player::kFacingLeft);
    }
    screen.pitchLayer->reorderChild(ball.ball, pitchDepth(thrower->body->getPositionY(), pitch.size.height, s) - 1);

    const int nobody = teams.teamSize + 1;
    const bool team1 = thrower->side == Player::kFirstSide;
    placeTeamsInFormation(team1 ? aim.kickerIndex : nobody, team1 ? nobody : aim.kickerIndex);
    // No ball test finds him until he throws.
    thrower->setHitBoxes(engine::Vec2::ZERO);
    aim.lastTouchSide = aim.lastTouchSide == 2 ? 1 : 2;
}

void GameScene::placeGoalKick() {
    const float s = screen.pitchScale;
    aim.kickerIndex = kGoalkeeperIndex;
    const bool leftEnd = aim.lastTouchSide == 2;
    float y = ball.outSpot.y;
    switch (flow.ballOut) {
    case BallOutState::LEFT_END_ABOVE:
    case BallOutState::RIGHT_END_ABOVE: y = kUpperGoalKickY * s; break;
    case BallOutState::LEFT_END_BELOW:
    case BallOutState::RIGHT_END_BELOW: y = kLowerGoalKickY * s; break;
    default: break; // over the bar: where it crossed
    }
    const int team = leftEnd ? leftTeam(clock.period) : 3 - leftTeam(clock.period);
    Player* keeper = teamFigure(team, kGoalkeeperIndex);
    keeper->setState(PlayerState::READY);
    keeper->body->setPosition((leftEnd ? kLeftGoalKickX : kRightGoalKickX) * s, y);
    keeper->setPosition(keeper->body->getPosition());
    placeBallAtFeet(keeper, leftEnd);
    keeper->setFlippedX(leftEnd);
    const int nobody = teams.teamSize + 1;
    placeTeamsInFormation(team == 1 ? kGoalkeeperIndex : nobody, team == 2 ? kGoalkeeperIndex : nobody);
    aim.lastTouchSide = leftEnd ? 1 : 2;
}

void GameScene::placeCornerKick() {
    const float s = screen.pitchScale;
    // Touched last by the side defending the left end: the other side takes it there.
    const bool leftEnd = aim.lastTouchSide == 1;
    const bool upper = flow.ballOut == BallOutState::LEFT_END_ABOVE || flow.ballOut == BallOutState::RIGHT_END_ABOVE;
    const engine::Vec2 spot(leftEnd ? kLeftCornerX : kRightCornerX, upper ? kUpperCornerY : kLowerCornerY);
    const int team = leftEnd ? 3 - leftTeam(clock.period) : leftTeam(clock.period);
    Player* taker = teamFigure(team, aim.kickerIndex);
    taker->setState(PlayerState::READY);
    taker->body->setPosition(spot * s);
    taker->setPosition(taker->body->getPosition());
    placeBallAtFeet(taker, leftEnd);
    taker->setFlippedX(leftEnd);
    const int nobody = teams.teamSize + 1;
    placeTeamsInFormation(team == 1 ? aim.kickerIndex : nobody, team == 2 ? aim.kickerIndex : nobody);
    aim.lastTouchSide = leftEnd ? 2 : 1;
}

void GameScene::placeTeamsInFormation(int skip1, int skip2) {
    const float s = screen.pitchScale;
    flow.timeScale = 1.0f;
    showGoalLineMarkers(false);
    const float width = pitch.size.width;
    const bool secondHalf = clock.period == 2;
    const struct {
        int team;
        int skip;
        const FormationLayout& layout;
        bool attacksRight; ///< facing right, from the formation's own spots
    } sides[] = {
        {1, skip1, GameContent::formationLayout(teams.formation1), !secondHalf},
        {2, skip2, GameContent::formationLayout(teams.formation2), secondHalf},
    };
    for (int i = 0; i < teams.teamSize; ++i) {
        for (const auto& side : sides) {
            if (i == side.skip) {
                continue;
            }
            const engine::Vec2 spot = side.layout.spots[i];
            Player* figure = teamFigure(side.team, i);
            figure->body->setPosition(side.attacksRight ? spot * s : engine::Vec2(width - spot.x, spot.y) * s);
            figure->setFlippedX(side.attacksRight);
            figure->setPosition(figure->body->getPosition());
            figure->body->stopAllActions();
            figure->shadow->stopAllActions();
            figure->setState(PlayerState::READY);
        }
    }

    Player* referee = teams.figures[kRefereeEntry];
    const engine::Vec2 shadow = ball.shadow->getPosition();
    referee->body->setPosition(shadow.x, shadow.y + kRefereeAbove * s);
    referee->setPosition(referee->body->getPosition());
    referee->body->stopAllActions();
    referee->setState(PlayerState::READY);

    restIntruders();
    showStaminaGauges(true);
}

void GameScene::scatterTeamsAtFullTime() {
    const float s = screen.pitchScale;
    flow.timeScale = 1.0f;
    showGoalLineMarkers(false);
    const int* xs = clock.period == 2 ? kScatterXSecondHalf : kScatterXFirstHalf;
    for (int i = 0; i < kFieldPlayers; ++i) {
        Player* figure = teamFigure(1, i);
        const int x = engine::randomInt(xs[0], xs[1]);
        const int y = engine::randomInt(kScatterY[0], kScatterY[1]);
        figure->body->setPosition(static_cast<float>(x) * s, static_cast<float>(y) * s);
        figure->setPosition(figure->body->getPosition());
    }
    const auto hide = [](Player* figure) {
        figure->body->setOpacity(0);
        figure->shadow->setOpacity(0);
    };
    hide(teams.figures[kRefereeEntry]);
    for (const std::vector<Player*>* kind : {&teams.drunkards, &teams.cyclists, &teams.dogs, &teams.wastebaskets}) {
        for (Player* figure : *kind) {
            hide(figure);
        }
    }
}
