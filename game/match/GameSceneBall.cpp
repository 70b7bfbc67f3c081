// The ball in play: one step a frame of its flight, bounces and roll, the slow motion while it
// runs at a goal, the camera, the depth of ball and goals, the posts and crossbars, and the stop
// of play when it goes out. Also the time-scale, sound and delayed-call helpers of the match.

#include "game/match/GameScene.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/foundation/ActionAnimate.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/match/GoalFrame.h"
#include "game/match/MatchCamera.h"
#include "game/match/Player.h"
#include "game/match/WeatherMotion.h"
#include "game/shell/GameDataManager.h"

namespace {

constexpr std::uint8_t kShown = 255;
constexpr std::uint8_t kHidden = 0;

constexpr const char* kBounceSound = "sound/bound.WAV";
constexpr const char* kWhistleSound = "sound/whistle.WAV";

/// A ball higher than this (pitch units) is drawn over the goals' nets.
constexpr float kNetHeight = 42.0f;
/// After a post, the ball passes posts, figures and the lines for this long.
constexpr float kPostGraceSeconds = 0.5f;
constexpr float kRestartAfterGoalSeconds = 1.0f;
constexpr float kWipeSeconds = 1.0f;
constexpr int kOutWipe = 1;

} // namespace

// Runs once a frame and does nothing while the pause menu is open. The order matters: slow motion
// is settled first so that stepBall uses this frame's time scale, then the pose is stepped, the
// camera follows and the hit rectangle is refreshed. Only after that do the figure checks, the
// depth order and the post and line checks run, since they all read the new position.
void GameScene::updateBall(float dt) {
    if (flow.state == MatchState::PAUSE_MENU) {
        return;
    }
    // runsAtGoal stays false outside BALL_IN_PLAY, so any slow motion still running is left as
    // soon as the ball is stopped, held or in the net.
    bool runsAtGoal = false;
    if (flow.state != MatchState::MATCH_OVER) {
        updateMiniMap();
        if (flow.state == MatchState::BALL_IN_PLAY) {
            runsAtGoal = ballRunsAtGoal(ball.hitRect, ball.motion.velocity.x, pitch.zones.leftKeeperBox,
                                        pitch.zones.rightKeeperBox);
        }
    }
    // slowMotionFor gets the previous time scale so it can report the frame where slow motion
    // starts or ends. The new scale is stored before stepBall reads it.
    const SlowMotion slowMotion = slowMotionFor(runsAtGoal, flow.timeScale);
    flow.timeScale = slowMotion.timeScale;
    // Both changes hide the fast-forward sign. The goal-line markers are shown only while slow
    // motion lasts.
    if (slowMotion.entered) {
        hud.fastForward->setOpacity(kHidden);
        showGoalLineMarkers(true);
    } else if (slowMotion.left) {
        hud.fastForward->setOpacity(kHidden);
        showGoalLineMarkers(false);
    }

    // The pose is read from the sprites, changed in place by stepBall and written back by
    // showBallPose, so the sprites stay the only lasting copy of it.
    BallPose pose = ballPose();
    const BallStepEvents events = stepBall(ball.motion, pose, dt, flow.timeScale, ballConditions());
    showBallPose(pose);
    // The camera stays put once the ball has stopped. During a goal celebration it tracks the
    // scorer instead of the ball.
    if (!events.stopped) {
        if (flow.state == MatchState::GOAL_CELEBRATION) {
            followScorer();
        } else {
            moveCamera(events.ballBeforeBounce);
        }
    }
    if (events.bounced) {
        playMatchSound(kBounceSound);
        if (ball.rollingAnimation != nullptr) {
            // The roll animation's cycle follows the cycle time stepBall reports at each bounce.
            ball.rollingAnimation->setDuration(events.rollCycleSeconds);
        }
    }

    // This must come before checkBallHitsPlayers, which tests figures against this rectangle.
    ball.hitRect = ballHitRect(ball.ball->getPosition());
    checkBallHitsPlayers();
    checkPlayerCollisions();
    orderBallAndGoals();

    // collisionArmed is false during the post grace time and after the ball goes out, so neither
    // check fires twice. A post hit is tested first and wins over going out.
    if (ball.collisionArmed) {
        if (checkPostBounds()) {
            reboundFromPost();
        } else if (checkOutOfPlay()) {
            stopPlayForOut();
        }
    }
    if (flow.state == MatchState::MATCH_OVER) {
        stopBallAtFullTime();
    }
}

// The field order is shadow position, ball position, ball rotation, shadow scale, ball scale, and
// showBallPose writes them back in the same order.
BallPose GameScene::ballPose() const {
    return {ball.shadow->getPosition(), ball.ball->getPosition(), ball.ball->getRotation(), ball.shadow->getScale(),
            ball.ball->getScale()};
}

BallConditions GameScene::ballConditions() const {
    const float s = screen.pitchScale;
    // restHeight is half the ball sprite's height in screen units; a 16-unit-high sprite at
    // pitchScale 2 gives 16.
    return {s, GameContent::ballKind(ball.kind).rollingFriction, ball.ball->getContentSize().height * s / 2};
}

void GameScene::showBallPose(const BallPose& pose) {
    ball.shadow->setPosition(pose.shadow);
    ball.ball->setPosition(pose.ball);
    ball.ball->setRotation(pose.ballRotation);
    ball.shadow->setScale(pose.shadowScale);
    ball.ball->setScale(pose.ballScale);
}

void GameScene::moveCamera(const engine::Vec2& ballPlace) {
    // The pitch layer is placed for the new target. In sunshine the overlay drifts by the layer's
    // move (after minus before) and is clamped to the scaled pitch.
    const engine::Size world = pitch.size * screen.pitchScale;
    const engine::Vec2 target = cameraTargetFor(ballPlace, ball.shadow->getPosition());
    ball.cameraTarget->setPosition(target);
    const engine::Vec2 before = screen.pitchLayer->getPosition();
    const engine::Vec2 after = pitchLayerPositionFor(target, screen.visibleSize, world);
    screen.pitchLayer->setPosition(after);

    switch (weather.kind) {
    case WeatherKind::SUNSHINE:
        if (engine::Sprite* overlay = weather.sprites[WeatherRecord::kOverlay]) {
            weather.overlayPosition = sunshineDrift(overlay->getPosition(), after - before);
            overlay->setPosition(clampedOverlayPosition(weather.overlayPosition, weather.overlaySize, world));
        }
        break;
    case WeatherKind::DARK:
    case WeatherKind::THUNDERSTORM: followCamera(ball.cameraTarget); break;
    default: break;
    }
}

// This only acts after a goal at either end. The scorer is the last kicker if the scoring side
// touched the ball last, otherwise that side's figure 0.
void GameScene::followScorer() {
    const bool leftGoal = flow.ballOut == BallOutState::GOAL_LEFT;
    if (!leftGoal && flow.ballOut != BallOutState::GOAL_RIGHT) {
        return;
    }
    // The left goal is scored by the side defending the right one.
    const int scoringSide = leftGoal ? 2 : 1;
    const int index = aim.lastTouchSide == scoringSide ? aim.kickerIndex : 0;
    Player* scorer = figureOfSide(scoringSide, index);
    followNode(scorer->body);
    if (weather.kind == WeatherKind::SUNSHINE || weather.kind == WeatherKind::DARK ||
        weather.kind == WeatherKind::THUNDERSTORM) {
        followCamera(scorer->body);
    }
}

// Depth comes from the shadow's y. The nets sit one above the ball, or one below it when the ball
// is higher than kNetHeight times pitchScale. Each upper post sits one below its net. For example,
// with ballDepth 300 a low ball puts the nets at 301 and the posts at 300.
void GameScene::orderBallAndGoals() {
    const float s = screen.pitchScale;
    const int ballDepth = pitchDepth(ball.shadow->getPositionY(), pitch.size.height, s);
    screen.pitchLayer->reorderChild(ball.ball, ballDepth);
    const bool overNets = heightAboveGround(ballPose(), ballConditions().restHeight) > kNetHeight * s;
    const int netDepth = overNets ? ballDepth - 1 : ballDepth + 1;
    for (const PitchRecord::Goal* goal : {&pitch.leftGoal, &pitch.rightGoal}) {
        screen.pitchLayer->reorderChild(goal->net, netDepth);
        screen.pitchLayer->reorderChild(goal->upperPost, netDepth - 1);
    }
}

bool GameScene::checkPostBounds() {
    if (flow.state != MatchState::BALL_IN_PLAY) {
        return false;
    }
    // The ball's height above the ground is passed along with the shadow's place, so a high ball
    // can clear the frame.
    const float height = heightAboveGround(ballPose(), ballConditions().restHeight);
    return strikeGoalFrame(pitch.zones.goalFrames, ball.shadow->getPosition(), height, screen.pitchScale) !=
           GoalFrameHit::None;
}

void GameScene::reboundFromPost() {
    // Collision is turned off at once and turned back on after kPostGraceSeconds, so the ball
    // cannot strike the same frame again while it leaves it.
    backToNormalSpeed();
    ball.collisionArmed = false;
    runAfter(kPostGraceSeconds, [this] { enablePostCollision(); });
    deflectBall();
    playMatchSound(kBounceSound);
}

void GameScene::deflectBall() {
    // The raw output of the engine's random generator is passed to reboundFromGoalFrame.
    ball.motion.velocity = reboundFromGoalFrame(ball.motion.velocity, engine::getRandomEngine()());
}

void GameScene::stopPlayForOut() {
    playMatchSound(kWhistleSound);
    ball.collisionArmed = false;
    backToNormalSpeed();
    // At full time nothing is scheduled. After a goal, restartAfterGoal follows in one second. For
    // any other out, the team updates and runners stop, positions reset after restartDelay plus
    // one second, and the wipe plays after kWipeSeconds.
    switch (flow.state) {
    case MatchState::MATCH_OVER: break;
    case MatchState::BALL_IN_NET:
        flow.goalTouchHandled = false;
        runAfter(kRestartAfterGoalSeconds, [this] { restartAfterGoal(); });
        break;
    default:
        unschedule(engine::selectorOf(&GameScene::updateTeams));
        stopRunners();
        runAfter(flow.restartDelay + 1.0f, [this] { resetPositions(); });
        runAfter(kWipeSeconds, [this] { playSceneBallWipe(kOutWipe); });
        break;
    }
}

void GameScene::stopBallAtFullTime() {
    // The frame step unschedules itself, so this runs once. The ball is left armed and both scales
    // go back to pitchScale.
    unschedule(engine::selectorOf(&GameScene::updateBall));
    ball.ball->stopAllActions();
    ball.collisionArmed = true;
    ball.ball->setScale(screen.pitchScale);
    ball.shadow->setScale(screen.pitchScale);
}

void GameScene::backToNormalSpeed() {
    flow.timeScale = 1.0f;
    hud.fastForward->setOpacity(kHidden);
    showGoalLineMarkers(false);
}

void GameScene::showGoalLineMarkers(bool shown) {
    for (engine::Sprite* marker : pitch.goalLineMarkers) {
        marker->setOpacity(shown ? kShown : kHidden);
    }
}

void GameScene::playMatchSound(const std::string& file) {
    if (screen.dataManager->isFxOn()) {
        audio::SimpleAudioEngine::getInstance()->playEffect(file.c_str());
    }
}

// The effects setting is checked here too, so no random number is drawn when effects are off. The
// pattern's %d is filled with engine::randomInt(1, count); for example, "sound/boo%d.wav" with 2
// picks boo1 or boo2.
void GameScene::playOneOfSounds(const char* pattern, int count) {
    if (screen.dataManager->isFxOn()) {
        playMatchSound(engine::StringUtils::format(pattern, engine::randomInt(1, count)));
    }
}

void GameScene::runAfter(float seconds, const std::function<void()>& call) {
    // The sequence runs on the scene, so stopping the scene's actions cancels any pending call.
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(call), nullptr));
}
