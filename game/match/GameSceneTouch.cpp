// Touches and aiming: one finger claims the turn, a drag away from the ball draws the arrow and
// sets direction and power, restarts refuse aims that leave the pitch, a kick-off keeps the side
// the first drag chose, and lifting the finger releases the kick (GameSceneKick.cpp). Also the skip of a goal celebration, the 1P vs 2P ready check, the
// fast-forward of a held finger and the first match's tutorial guide.

#include "game/match/GameScene.h"

#include "engine/foundation/ActionAnimate.h"
#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Touch.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/match/AimMath.h"
#include "game/match/GameSceneNodes.h"
#include "game/match/Player.h"
#include "game/match/RestartAim.h"
#include "game/match/TutorialLines.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaveKeys.h"

namespace {

// A negative trackedTouchId means no finger holds the turn; onTouchBegan claims the turn only
// while trackedTouchId is below zero.
constexpr int kNoTouch = -1;
// These two opacities do more than show or hide a sprite: later code reads them back as flags.
// onTouchEnded treats a fully shown cancel hint as "drop the aim", and onTouchBegan shows the
// fast-forward mark only when its opacity is exactly kHidden.
constexpr std::uint8_t kShown = 255;
constexpr std::uint8_t kHidden = 0;

// 1P vs 2P: each player aims from his half of the screen (x 640 counts for both); a touch on the
// other half blinks the marker and the area of the player to move.
constexpr float kHalfWidth = 640.0f;
constexpr float kBlinkWaitSeconds = 0.5f;
constexpr float kBlinkFadeSeconds = 0.5f;
// The ready check: player 1 touches left of x 320, player 2 right of it.
constexpr float kReadyCheckX = 320.0f;
constexpr float kAreaFadeSeconds = 0.5f;
constexpr float kReadyCheckStepDelay = 0.5f;
constexpr float kKickOffBannerDelay = 1.0f;

// The aiming arrows, children of the ball's shadow and of the mini-map's ball marker.
constexpr const char* kArrowPicture = "test/ball_arrow.png";
constexpr const char* kMiniArrowPicture = "test/mini_arrow.png";
constexpr float kArrowBaseScale = 0.5f;
constexpr float kMiniArrowBaseScale = 0.25f;

// Where a throw-in ball lies over the thrower's head (pitch units from his feet) and its shadow.
constexpr float kThrowInSide = 7.0f;
constexpr float kThrowInHeight = 36.0f;
constexpr float kThrowInShadowDrop = 12.0f;
constexpr float kThrowInShadowLift = 9.0f;

// The tutorial guide: a finger that drags from right to left under two lines of text.
constexpr float kGuideLineX = 640.0f;
constexpr float kGuideLine2TopOffset = 66.0f;
constexpr float kGuideLine3TopOffset = 112.0f;
constexpr float kGuideFontSize = 19.0f;
constexpr float kGuideScale = 2.0f;
constexpr int kGuideDepth = 10;
constexpr int kGuideLineDepth = 11;
constexpr float kGuideStartX = 784.0f;
constexpr float kGuideEndX = 496.0f;
// The guide runs on a line kGuideBelowMiddle under the middle of the visible height. With a
// visible height of 720 that line is y 272, and the finger moves along it from x 784 to x 496.
constexpr float kGuideBelowMiddle = 88.0f;
constexpr float kGuidePressSeconds = 0.25f;
constexpr float kGuideDragSeconds = 1.0f;
constexpr float kGuideBackSeconds = 0.01f;
constexpr float kGuideRepeatSeconds = 0.5f;

/// The states in which a drag aims: the kick-off and the three restarts.
bool aimingState(MatchState state) {
    // The READY state counts as aiming too, so the side of a kick-off is chosen by the same drag
    // as the aim.
    return state == MatchState::READY || state == MatchState::THROW_IN || state == MatchState::GOAL_KICK ||
           state == MatchState::CORNER_KICK;
}

/// A finger lifted (or taken back by the system) in these states ends its aim and its
/// fast-forward.
bool touchEndState(MatchState state) {
    // BALL_IN_PLAY is included because a finger held during play only fast-forwards. Lifting it
    // still has to restore normal speed.
    return state == MatchState::BALL_IN_PLAY || aimingState(state);
}

/// A wait, then a fade-out: the blink of a refused touch.
engine::Sequence* blinkOut() {
    // armTouch runs a clone of this sequence on each hint, so the marker and the area each get
    // their own copy.
    return engine::Sequence::create(engine::DelayTime::create(kBlinkWaitSeconds),
                                    engine::FadeOut::create(kBlinkFadeSeconds), nullptr);
}

// A two-frame press (or lift) of the guide finger, each frame shown for kGuidePressSeconds.
// showTutorialTouchGuide calls it with the frames in one order for the press and the reverse order
// for the lift.
engine::Animate* guideFrames(const char* first, const char* second) {
    engine::Animation* animation = engine::Animation::create();
    animation->addSpriteFrameWithFile(first);
    animation->addSpriteFrameWithFile(second);
    animation->setDelayPerUnit(kGuidePressSeconds);
    return engine::Animate::create(animation);
}

} // namespace

// Touch positions are turned into pitch coordinates by subtracting the pitch layer's offset. A
// second finger clears trackedTouchId and returns false. After that, the first finger's moves and
// its lift no longer match the tracked id, so neither finger aims. The next new touch can then
// claim the turn again.
bool GameScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 location = touch->getLocation();
    const engine::Vec2 onPitch = location - screen.pitchLayer->getPosition();
    if (flow.trackedTouchId >= 0) {
        // A second finger: neither finger aims any more.
        flow.trackedTouchId = kNoTouch;
        aim.touchStart = onPitch;
        return false;
    }
    flow.trackedTouchId = touch->getID();
    aim.touchStart = onPitch;
    armTouch(location);

    // goalTouchHandled lets only the first touch of a celebration skip it. The skip drops the goal
    // effects and puts the figures back in place.
    if (flow.state == MatchState::GOAL_CELEBRATION && !flow.goalTouchHandled) {
        flow.goalTouchHandled = true;
        // Drops the goal sequence's pending steps.
        stopAllActions();
        for (engine::Sprite*& item : hud.goalEffects) {
            if (item != nullptr) {
                screen.hudLayer->removeChild(item, true);
                item = nullptr;
            }
        }
        resetPositions();
        updateRefereeTarget(ball.shadow->getPosition());
    }
    // Speed doubles only from normal speed. onTouchEnded or onTouchCancelled brings it back once
    // timeScale reads 2.
    if (flow.state == MatchState::BALL_IN_PLAY && flow.timeScale == 1.0f) {
        flow.timeScale = 2.0f;
        if (hud.fastForward->getOpacity() == kHidden) {
            hud.fastForward->setOpacity(kShown);
        }
    }
    // Tutorial step 1 is the wait for a tap. Moving to step 2 makes showTutorialTouchGuide take
    // its case 2 branch and set up the drag guide.
    if (flow.state == MatchState::TUTORIAL_BOX && tutorial.step == 1) {
        tutorial.step = 2;
        showTutorialTouchGuide();
    }
    // Every mode except a league feeds the touch's screen x to the ready check. readyCheckTouch
    // ignores it unless a check step is waiting.
    if (screen.mode != MatchMode::LEAGUE) {
        readyCheckTouch(location.x);
    }
    return true;
}

// Outside the two-player mode, a touch is armed whenever the human may aim. In that mode, a touch
// outside an aiming state, or on the wrong half, leaves aim.armed as it was. A touch exactly at x
// 640 is on the right half for both players.
void GameScene::armTouch(const engine::Vec2& location) {
    if (screen.mode != MatchMode::TWO_PLAYERS) {
        aim.armed = aim.humanMayAim;
        return;
    }
    aim.lastRawTouch = location;
    if (!aimingState(flow.state)) {
        return;
    }
    const bool wrongHalf = (flow.turnOwner == 2 && location.x < kHalfWidth) ||
                           (flow.turnOwner == 1 && location.x > kHalfWidth);
    if (!wrongHalf) {
        aim.armed = aim.humanMayAim;
        return;
    }
    engine::Sprite* area = flow.turnOwner == 2 ? hud.area2P : hud.area1P;
    hud.touchMarker->setOpacity(kShown);
    hud.touchMarker->setPosition(location);
    area->setOpacity(kShown);
    engine::Sequence* blink = blinkOut();
    // Stopping the running blink first makes a new refused touch restart the wait and fade from
    // full opacity.
    for (engine::Sprite* hint : {hud.touchMarker, area}) {
        hint->stopAllActions();
        hint->runAction(blink->clone());
    }
}

// Player 1 must touch left of x 320 at step 1, and player 2 right of it at step 3; a touch exactly
// at 320 passes neither. Step 3 sets the state to READY and moves to step 4, so later touches
// change nothing here.
void GameScene::readyCheckTouch(float touchX) {
    if (flow.readyCheckStep == 1 && touchX < kReadyCheckX) {
        hud.area1P->runAction(engine::FadeOut::create(kAreaFadeSeconds));
        flow.readyCheckStep = 2;
        hud.area2P->runAction(engine::FadeIn::create(kAreaFadeSeconds));
        runAfter(kReadyCheckStepDelay, [this] { advanceReadyCheck(); });
    } else if (flow.readyCheckStep == 3 && touchX > kReadyCheckX) {
        hud.area2P->runAction(engine::FadeOut::create(kAreaFadeSeconds));
        flow.state = MatchState::READY;
        runAfter(kKickOffBannerDelay, [this] { showKickOff(); });
        flow.readyCheckStep = 4;
    }
}

// Only the tracked finger moves the aim, and only in an aiming state. The aim starts once the drag
// has gone kAimStartDistance from touchStart, the match is not paused, and the touch is armed.
// Clearing armed means startAim runs at most once per touch.
void GameScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (touch->getID() != flow.trackedTouchId || !aimingState(flow.state)) {
        return;
    }
    const engine::Vec2 point = touch->getLocation() - screen.pitchLayer->getPosition();
    if (aim.touchStart.distance(point) >= kAimStartDistance && !flow.paused && aim.armed) {
        aim.armed = false;
        if (aim.humanMayAim) {
            startAim();
        }
    }
    // The arrows hang on the ball's shadow. A shadow with no children means no aim started, or the
    // aim was dropped, so nothing updates.
    if (ball.shadow->getChildrenCount() == 0) {
        return;
    }
    updateAim(point);
}

// The first real aim during tutorial step 3 ends the tutorial. Setting kickOffSideFree lets the
// first sideways move of this drag fix a kick-off's side.
void GameScene::startAim() {
    if (tutorial.step == 3) {
        endTutorial();
    }
    aim.kickOffSideFree = true;
    unschedule(engine::selectorOf(&GameScene::swingAimArrow));
    // Also an arrow a second finger left behind.
    removeAimArrows();
    ball.shadow->removeAllChildren();
    hud.ballMarker->removeAllChildren();

    const auto arrow = [](const char* picture, float scale, engine::Sprite* holder) {
        engine::Sprite* sprite = pixelPicture(picture);
        sprite->setOpacity(kHidden);
        // The anchor sits at the bottom middle and the sprite at the holder's centre, so rotation
        // turns the arrow about the ball. It stays hidden until updateAim shows it.
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        sprite->setScale(scale);
        const engine::Size size = holder->getContentSize();
        sprite->setPosition(size.width / 2, size.height / 2);
        holder->addChild(sprite);
        return sprite;
    };
    aim.arrow = arrow(kArrowPicture, kArrowBaseScale, ball.shadow);
    aim.miniArrow = arrow(kMiniArrowPicture, kMiniArrowBaseScale, hud.ballMarker);
    // A throw-in arrow stays still; every other aim swings each frame until it is released or
    // dropped.
    if (flow.state != MatchState::THROW_IN) {
        aim.swingUp = true;
        schedule(engine::selectorOf(&GameScene::swingAimArrow));
    }
}

// The saved flag is the only part that outlasts this scene. The guide's endless drag is stopped
// before the guide is removed. Each removed item is set to null, so a second call removes nothing.
void GameScene::endTutorial() {
    engine::UserDefault::getInstance()->setBoolForKey(SaveKeys::kIsTuto.name(), true);
    tutorial.step = 4;
    if (tutorial.touchGuide != nullptr) {
        tutorial.touchGuide->stopAllActions();
    }
    const auto remove = [this](auto*& item) {
        if (item != nullptr) {
            screen.hudLayer->removeChild(item, true);
            item = nullptr;
        }
    };
    remove(tutorial.touchGuide);
    remove(tutorial.tapToContinue);
    remove(tutorial.box);
    remove(tutorial.line2);
    remove(tutorial.line3);
    hud.menu->setVisible(true);
}

// The aim comes entirely from touchStart and the current point. The pitch check is skipped on a
// kick-off because READY returns early. If a restart aim leaves the pitch, the arrows are removed,
// which empties the shadow: later moves stop updating and the lift releases no kick.
void GameScene::updateAim(const engine::Vec2& point) {
    const Aim drag = aimFromDrag(aim.touchStart, point);
    aim.dragAngle = drag.dragAngleDegrees;
    for (engine::Sprite* arrow : {aim.arrow, aim.miniArrow}) {
        arrow->setRotation(drag.arrowRotation);
        arrow->setOpacity(kShown);
    }
    aim.kickDirection = drag.kickDirection;
    aim.arrow->setScale(drag.arrowScale);
    aim.miniArrow->setScale(drag.miniArrowScale);
    aim.kickPower = drag.power;

    const bool firstTeam = &aimingTeam() == &teams.team1;
    // A side attacks right when team 1 aims in period 1, or team 2 aims in any other period. For
    // example, team 2 in period 2 gives false == false, so it attacks right.
    const bool attacksRight = firstTeam == (clock.period == 1);
    hud.wrongDirectionHint->setOpacity(aimsAtOwnEnd(attacksRight, aim.touchStart, point) ? kShown : kHidden);

    switch (flow.state) {
    case MatchState::READY: chooseKickOffSide(point); return;
    case MatchState::THROW_IN: holdThrowInBall(point); break;
    case MatchState::CORNER_KICK: hud.wrongDirectionHint->setOpacity(kHidden); break;
    default: break;
    }
    if (restartAimLeavesPitch(flow.state, flow.ballOut, aim.touchStart, point)) {
        unschedule(engine::selectorOf(&GameScene::swingAimArrow));
        removeAimArrows();
    }
}

// The first sideways move fixes the side: a drag to the left gives side 2 and a flipped kicker.
// For example, if the first move goes right, side 1 is chosen. A later move left makes current 2
// against chosen 1, so current is put back to 1, the cancel hint shows, and the arrows hide. The
// lift then drops the aim without a kick.
void GameScene::chooseKickOffSide(const engine::Vec2& point) {
    if (point.x != aim.touchStart.x) {
        // The ball flies away from the drag.
        const int side = point.x < aim.touchStart.x ? 2 : 1;
        if (aim.kickOffSideFree) {
            aim.kickOffSideFree = false;
            Player* kicker = aimingTeam()[aim.kickerIndex];
            kicker->setFlippedX(side == 2);
            placeBallBeside(kicker, side == 1);
            aim.kickOffChosenSide = side;
            aim.kickOffCurrentSide = side;
        } else {
            // Current was reset to chosen on every mismatch, so copying current into chosen keeps
            // the first side.
            aim.kickOffChosenSide = aim.kickOffCurrentSide;
            aim.kickOffCurrentSide = side;
        }
    }
    const bool keepsSide = aim.kickOffChosenSide == aim.kickOffCurrentSide;
    if (!keepsSide) {
        aim.kickOffCurrentSide = aim.kickOffChosenSide;
        hud.wrongDirectionHint->setOpacity(kHidden);
    }
    hud.cancelHint->setOpacity(keepsSide ? kHidden : kShown);
    for (engine::Sprite* arrow : {aim.arrow, aim.miniArrow}) {
        arrow->setOpacity(keepsSide ? kShown : kHidden);
    }
}

// A drag to the left of the start flips the thrower and puts the ball kThrowInSide scaled units to
// his other side, kThrowInHeight scaled units above his body. The ball's shadow is placed below
// his shadow in the same way. A drag with no sideways movement moves nothing.
void GameScene::holdThrowInBall(const engine::Vec2& point) {
    if (point.x == aim.touchStart.x) {
        return;
    }
    const float s = screen.pitchScale;
    Player* thrower = aimingTeam()[aim.kickerIndex];
    const bool right = point.x < aim.touchStart.x;
    const float side = right ? -kThrowInSide : kThrowInSide;
    thrower->setFlippedX(right);
    const engine::Vec2 body = thrower->body->getPosition();
    ball.ball->setPosition(body.x + side * s, body.y + kThrowInHeight * s);
    thrower->setPosition(body);
    const engine::Vec2 shadow = thrower->shadow->getPosition();
    ball.shadow->setPosition(shadow.x + side * s, shadow.y - kThrowInShadowDrop + kThrowInShadowLift * s);
}

// Runs every frame while scheduled. The arrow can be removed while the swing is still scheduled,
// hence the null check. swingArrow takes the current rotation and direction, and returns the next
// of each from the drag angle and power.
void GameScene::swingAimArrow(float) {
    if (aim.arrow == nullptr) {
        return;
    }
    const ArrowSwing swing = swingArrow({aim.arrow->getRotation(), aim.swingUp}, aim.dragAngle, aim.kickPower);
    aim.arrow->setRotation(swing.rotation);
    aim.swingUp = swing.turningUp;
}

// Setting each pointer to null makes repeated calls harmless; startAim, updateAim and dropAim all
// call this.
void GameScene::removeAimArrows() {
    if (aim.arrow != nullptr) {
        ball.shadow->removeChild(aim.arrow, true);
        aim.arrow = nullptr;
    }
    if (aim.miniArrow != nullptr) {
        hud.ballMarker->removeChild(aim.miniArrow, true);
        aim.miniArrow = nullptr;
    }
}

// Any lifted finger clears the tracked id, even one that was not tracked. The result is true only
// for the tracked finger in a state where a lift ends something.
bool GameScene::endTrackedTouch(engine::Touch* touch) {
    const bool tracked = touch->getID() == flow.trackedTouchId;
    flow.trackedTouchId = kNoTouch;
    return tracked && touchEndState(flow.state);
}

void GameScene::dropAim() {
    removeAimArrows();
    unschedule(engine::selectorOf(&GameScene::swingAimArrow));
    aim.armed = false;
}

// Dropping the aim on a shown cancel hint empties the shadow, so the next check releases no kick.
// Any arrow still on the shadow at the lift becomes the kick.
void GameScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!endTrackedTouch(touch)) {
        return;
    }
    if (hud.cancelHint->getOpacity() == kShown) {
        hud.cancelHint->setOpacity(kHidden);
        dropAim();
    }
    if (hud.wrongDirectionHint->getOpacity() == kShown) {
        hud.wrongDirectionHint->setOpacity(kHidden);
    }
    if (ball.shadow->getChildrenCount() > 0) {
        releaseKick();
    }
    if (flow.timeScale == 2.0f) {
        backToNormalSpeed();
    }
}

// A cancelled touch never kicks; it only clears the hints, the aim and the fast-forward.
void GameScene::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    if (!endTrackedTouch(touch)) {
        return;
    }
    hud.cancelHint->setOpacity(kHidden);
    hud.wrongDirectionHint->setOpacity(kHidden);
    dropAim();
    if (flow.timeScale == 2.0f) {
        backToNormalSpeed();
    }
}

// Each call advances tutorial.step. Step 0 shows the tap prompt. Step 2 sets up the two lines and
// the endlessly repeating drag guide, then lets the kick-off aim begin. Step 3 plays one drag and
// calls itself again after kGuideRepeatSeconds, which finds step 4 and only moves on to 5.
void GameScene::showTutorialTouchGuide() {
    const float height = screen.visibleSize.height;
    const engine::Vec2 guideStart(kGuideStartX, height / 2 - kGuideBelowMiddle);
    const engine::Vec2 guideEnd(kGuideEndX, height / 2 - kGuideBelowMiddle);
    const auto dragOnce = [&] {
        return engine::Sequence::create(guideFrames("tutorial/tuto_touch1.png", "tutorial/tuto_touch2.png"),
                                        engine::MoveTo::create(kGuideDragSeconds, guideEnd),
                                        guideFrames("tutorial/tuto_touch2.png", "tutorial/tuto_touch1.png"), nullptr);
    };
    switch (tutorial.step) {
    case 0:
        tutorial.tapToContinue->setOpacity(kShown);
        tutorial.step = 1;
        break;
    case 2: {
        tutorial.step = 3;
        tutorial.tapToContinue->setOpacity(kHidden);
        if (tutorial.boxLabel != nullptr) {
            screen.hudLayer->removeChild(tutorial.boxLabel, true);
            tutorial.boxLabel = nullptr;
        }
        const std::string font = screen.dataManager->getFontFile();
        // Each slot is a reference to tutorial.line2 or tutorial.line3, so assigning through
        // line.slot stores the new label in the tutorial record.
        const struct {
            engine::Label*& slot;
            const std::string& text;
            float topOffset;
        } lines[] = {{tutorial.line2, tutorial.texts[1], kGuideLine2TopOffset},
                     {tutorial.line3, tutorial.texts[2], kGuideLine3TopOffset}};
        for (const auto& line : lines) {
            line.slot = textLabel(line.text, font, kGuideFontSize);
            line.slot->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            line.slot->setScale(kGuideScale);
            line.slot->setPosition(kGuideLineX, height - line.topOffset);
            fitTutorialLine(line.slot);
            screen.hudLayer->addChild(line.slot, kGuideLineDepth);
        }
        tutorial.touchGuide = screenPicture("tutorial/tuto_touch1.png");
        tutorial.touchGuide->setAnchorPoint(engine::Vec2::ZERO);
        tutorial.touchGuide->setScale(kGuideScale);
        tutorial.touchGuide->setPosition(guideStart);
        screen.hudLayer->addChild(tutorial.touchGuide, kGuideDepth);
        tutorial.touchGuide->runAction(engine::RepeatForever::create(engine::Sequence::create(
            dragOnce(), engine::MoveTo::create(kGuideBackSeconds, guideStart), nullptr)));
        flow.state = MatchState::READY;
        break;
    }
    case 3:
        tutorial.step = 4;
        tutorial.touchGuide->setPosition(guideStart);
        tutorial.touchGuide->runAction(dragOnce());
        runAfter(kGuideRepeatSeconds, [this] { showTutorialTouchGuide(); });
        break;
    case 4: tutorial.step = 5; break;
    default: break;
    }
}

// Team 2 aims only in the two-player mode on player 2's turn; in every other case team 1 aims.
const std::vector<Player*>& GameScene::aimingTeam() const {
    const bool secondPlayer = screen.mode == MatchMode::TWO_PLAYERS && flow.turnOwner == 2;
    return secondPlayer ? teams.team2 : teams.team1;
}
