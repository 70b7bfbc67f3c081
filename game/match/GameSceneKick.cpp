// The release and the kick: a released aim sets every figure running and, after the kicker's
// wind-up, gives the ball its launch from the aim, the kicker's strength and the ball kind; the
// kick then starts the ball step and the team movement every frame.

#include "game/match/GameScene.h"

#include "engine/foundation/ActionAnimate.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameSceneNodes.h"
#include "game/match/KickMath.h"
#include "game/match/Player.h"

namespace {

// Opacity values for the stamina gauges: 255 draws a gauge fully and 0 makes it fully transparent,
// which hides it without removing it.
constexpr std::uint8_t kShown = 255;
constexpr std::uint8_t kHidden = 0;

/// A ball beside the kicker lies this far (pitch units) from his feet.
constexpr float kBesideKicker = 10.5f;

// The flash at the kicker's foot: three pictures, a tenth of a second each.
constexpr const char* kKickEffectFrames[] = {"char/fx_kick1.png", "char/fx_kick2.png", "char/fx_kick3.png"};
// Each of the three flash pictures stays 0.1 s, so the flash lasts 0.3 s before it removes itself.
constexpr float kKickEffectFrameSeconds = 0.1f;

/// The rolling animation's action tag on the ball sprite.
constexpr int kRollingTag = 2;
// The rolling picture files are numbered 1 to kRollingFrames in their names.
constexpr int kRollingFrames = 6;

/// The throw-in's ball passes figures and posts for this long.
constexpr float kThrowInGraceSeconds = 0.5f;

// Only a power of exactly 2.0 plays kHardKickSound; every other power plays kKickSound.
constexpr const char* kHardKickSound = "sound/kick1.WAV";
constexpr const char* kKickSound = "sound/kick2.WAV";

/// At release a direction above 90 and up to 270 goes to the left.
bool releasedLeft(float direction) {
    // For example, 180 and 270 go left, while 90, 300 and 0 go right.
    return direction > 90.0f && direction <= 270.0f;
}

} // namespace

// Ends the aim, sets the kicking team, the other team, the referee and the intruders running, and
// after the kicker's wind-up calls kickBall with the direction and power the aim had at release.
void GameScene::releaseKick() {
    aim.humanMayAim = false;
    aim.kickOffSideFree = true;
    unschedule(engine::selectorOf(&GameScene::swingAimArrow));
    removeAimArrows();

    const std::vector<Player*>& kicking = aimingTeam();
    // The other team is chosen by comparing addresses, so aimingTeam must return a reference to
    // teams.team1 or teams.team2 itself; any other vector would always select team1.
    const std::vector<Player*>& other = &kicking == &teams.team1 ? teams.team2 : teams.team1;
    // Only a READY figure starts running; one in any other state, such as stunned or knocked down,
    // keeps its state.
    const auto startRunning = [](Player* figure) {
        if (figure->state == PlayerState::READY) {
            figure->setState(PlayerState::RUNNING);
        }
    };
    // Stays 0 when no index matches aim.kickerIndex, and then the kick comes with no wait.
    float windUpSeconds = 0.0f;
    for (int i = 0; i < teams.teamSize; ++i) {
        Player* figure = kicking[i];
        if (i == aim.kickerIndex) {
            const bool left = releasedLeft(aim.kickDirection);
            placeBallBeside(figure, left);
            figure->setFacing(left ? Player::kFacingLeft : Player::kFacingRight);
            // A throw-in waits the kicker's actionUnit; a kick waits half his kickLeadTime, so a
            // lead time of 0.4 s launches the ball after 0.2 s.
            if (flow.state == MatchState::THROW_IN) {
                figure->setState(PlayerState::THROWING_IN);
                windUpSeconds = figure->actionUnit;
            } else {
                figure->setState(PlayerState::KICKING);
                windUpSeconds = figure->kickLeadTime / 2.0f;
            }
        } else {
            startRunning(figure);
        }
        startRunning(other[i]);
    }
    teams.figures[kRefereeEntry]->setState(PlayerState::RUNNING);
    // Every intruder is set running, whatever state it is in.
    for (const std::vector<Player*>* kind : {&teams.drunkards, &teams.cyclists, &teams.dogs}) {
        for (Player* intruder : *kind) {
            intruder->setState(PlayerState::RUNNING);
        }
    }
    // Direction and power are copied into the delayed call, so an aim that changes during the
    // wind-up cannot alter this kick; aim.loft, by contrast, is read only when kickBall runs.
    const float direction = aim.kickDirection;
    const float power = aim.kickPower;
    runAfter(windUpSeconds, [this, direction, power] { kickBall(direction, power); });
}

// The shadow goes 10.5 scaled units beside the feet and one unscaled ball height above them, and
// the ball rises half its scaled height above the shadow: with scale 2, feet (100, 50), height 8
// and left, the shadow lands at (79, 58) and the ball at (79, 66).
void GameScene::placeBallBeside(const Player* kicker, bool left) {
    const float s = screen.pitchScale;
    const engine::Vec2 feet = kicker->body->getPosition();
    const float ballHeight = ball.ball->getContentSize().height;
    const float side = left ? -kBesideKicker : kBesideKicker;
    ball.shadow->setPosition(feet.x + side * s, feet.y + ballHeight);
    const engine::Vec2 shadow = ball.shadow->getPosition();
    ball.ball->setPosition(shadow.x, shadow.y + ballHeight * s / 2);
}

void GameScene::kickBall(float direction, float power) {
    ball.shadow->removeAllChildren();
    hud.ballMarker->removeAllChildren();
    aim.arrow = nullptr;
    aim.miniArrow = nullptr;
    // Unscheduled again, because kickBall runs only after the wind-up that releaseKick started.
    unschedule(engine::selectorOf(&GameScene::swingAimArrow));
    // Hidden while the ball moves.
    showStaminaGauges(false);
    playMatchSound(power == 2.0f ? kHardKickSound : kKickSound);
    aim.humanMayAim = false;
    ball.held = false;

    const bool throwIn = flow.state == MatchState::THROW_IN;
    // The random errors and the shadow's ground position go into the request, and the kicker's own
    // stats and the ball kind's data go alongside it, so launchBall alone turns all of them into
    // the motion.
    const KickErrors errors = rollKickErrors(engine::getRandomEngine(), power, aim.loft, throwIn);
    const KickRequest request{direction, power, aim.loft, errors, throwIn, ball.shadow->getPosition()};
    // The kicker is looked up through the side that last touched the ball, which figureOfSide maps
    // to a team according to the period.
    const Player* kicker = figureOfSide(aim.lastTouchSide, aim.kickerIndex);
    const KickerStats stats{kicker->power, kicker->stamina, kicker->maxStamina, kicker->kickDivisor};
    const KickLaunch launch = launchBall(request, stats, GameContent::ballKind(ball.kind));

    // The flash and its mirroring follow the launch's spin direction, not the aimed direction.
    const bool left = launch.motion.spinDirection == SpinDirection::Left;
    if (!throwIn) {
        startKickEffect(left);
    }
    startRollingAnimation(launch.rollsUpScreen, launch.rollFrameSeconds);
    // During a throw-in, collisions are disarmed for kThrowInGraceSeconds; enablePostCollision
    // then arms them again.
    if (throwIn) {
        ball.collisionArmed = false;
        runAfter(kThrowInGraceSeconds, [this] { enablePostCollision(); });
    }
    aim.loft = launch.loftDegrees;
    ball.motion = launch.motion;

    // While the match is paused, the ball state and the frame steps are left alone, but ballOut is
    // still reset. Each step is unscheduled before it is scheduled, so a kick made while the steps
    // are still running starts them afresh.
    if (!flow.paused) {
        flow.state = MatchState::BALL_IN_PLAY;
        const engine::ScheduleSelector teamsStep = engine::selectorOf(&GameScene::updateTeams);
        const engine::ScheduleSelector ballStep = engine::selectorOf(&GameScene::updateBall);
        unschedule(teamsStep);
        unschedule(ballStep);
        schedule(teamsStep);
        schedule(ballStep);
    }
    flow.ballOut = BallOutState::NONE;
}

// Places the flash on the shadow's left or right edge, anchored at its bottom, one level above the
// ball; once the three frames have played, removeEffectNode takes it away.
void GameScene::startKickEffect(bool left) {
    const engine::Rect shadowBox = ball.shadow->getBoundingBox();
    engine::Sprite* effect = pixelPicture(kKickEffectFrames[0]);
    effect->setScale(screen.pitchScale);
    effect->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    effect->setFlippedX(left);
    effect->setPosition(left ? shadowBox.getMinX() : shadowBox.getMaxX(), ball.shadow->getPositionY());
    screen.pitchLayer->addChild(effect, ball.ball->getLocalZOrder() + 1);

    engine::Animation* animation = engine::Animation::create();
    for (const char* frame : kKickEffectFrames) {
        animation->addSpriteFrameWithFile(frame);
    }
    animation->setDelayPerUnit(kKickEffectFrameSeconds);
    effect->runAction(engine::Sequence::create(
        engine::Animate::create(animation),
        engine::CallFuncN::create([this](engine::Node* node) { removeEffectNode(node); }), nullptr));
}

// The file names follow the ball kind and the roll's direction: kind 0, rolling up the screen,
// frame 3 gives "test/ball1_n3.png".
void GameScene::startRollingAnimation(bool upScreen, float frameSeconds) {
    engine::Animation* animation = engine::Animation::create();
    for (int frame = 1; frame <= kRollingFrames; ++frame) {
        animation->addSpriteFrameWithFile(
            engine::StringUtils::format(upScreen ? "test/ball%d_n%d.png" : "test/ball%d_s%d.png", ball.kind + 1, frame));
    }
    animation->setDelayPerUnit(frameSeconds);
    engine::Animate* rolling = engine::Animate::create(animation);
    // The new animation is retained before the previous one is released, so ball.rollingAnimation
    // always holds one reference, which is kept between kicks.
    rolling->retain();
    if (ball.rollingAnimation != nullptr) {
        ball.rollingAnimation->release();
    }
    ball.rollingAnimation = rolling;
    // The ball rolls with one animation: the last kick's.
    ball.ball->stopAllActions();
    engine::RepeatForever* forever = engine::RepeatForever::create(rolling);
    forever->setTag(kRollingTag);
    ball.ball->runAction(forever);
}

// Shows or hides the gauge frame and bar of every figure in both teams, skipping any gauge that is
// null.
void GameScene::showStaminaGauges(bool shown) {
    for (int i = 0; i < teams.teamSize; ++i) {
        for (Player* figure : {teams.team1[i], teams.team2[i]}) {
            for (engine::Node* gauge : {static_cast<engine::Node*>(figure->gaugeFrame),
                                        static_cast<engine::Node*>(figure->gaugeBar)}) {
                if (gauge != nullptr) {
                    gauge->setOpacity(shown ? kShown : kHidden);
                }
            }
        }
    }
}

// Side 1 means team1 in period 1 and team2 in any other period, so in period 2, side 1 at index 3
// is team2[3]; any side other than 1 counts as side 2.
Player* GameScene::figureOfSide(int side, int index) const {
    const bool firstTeam = (side == 1) == (clock.period == 1);
    return (firstTeam ? teams.team1 : teams.team2)[index];
}

// The inverse of figureOfSide: team1 is side 1 in period 1 and side 2 in later periods.
int GameScene::sideOfTeam(bool firstTeam) const {
    return firstTeam == (clock.period == 1) ? 1 : 2;
}
