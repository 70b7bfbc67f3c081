// The rest of the movement frame: the referee walks to his target, cyclists and drunkards cross
// the pitch and come back in from a random point of the far side, dogs chase their figure.

#include "game/match/GameScene.h"

#include "engine/foundation/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/match/Heading.h"
#include "game/match/Player.h"
#include "game/match/TeamMovement.h"

namespace {

/// The referee stands once this close (points) to his target.
constexpr float kRefereeArrival = 20.0f;

// Re-entry of a crossing intruder (pitch units): a cyclist comes in at an end, somewhere along
// y 250..700; a drunkard at a touchline, somewhere along x 400..1200.
constexpr int kCyclistEntryLow = 250;
constexpr int kCyclistEntryHigh = 700;
// A cyclist on route 1 comes in at x 50 and leaves past the right end; on route 2 he comes in at x
// 1600 and leaves past x 0.
constexpr float kCyclistEntryRoute1 = 50.0f;
constexpr float kCyclistEntryRoute2 = 1600.0f;
constexpr int kDrunkardEntryLow = 400;
constexpr int kDrunkardEntryHigh = 1200;
// A drunkard on route 1 comes in at y 900 and leaves below y 0; on route 2 he comes in at y 50 and
// leaves past the top.
constexpr float kDrunkardEntryRoute1 = 900.0f;
constexpr float kDrunkardEntryRoute2 = 50.0f;

} // namespace

void GameScene::moveReferee() {
    Player* referee = teams.figures[kRefereeEntry];
    const engine::Vec2 target = teams.refereeTarget;
    const engine::Vec2 body = referee->body->getPosition();
    const float ballHeight = ball.ball->getContentSize().height;
    // The referee steers for a point one ball height above his target, while arrival is measured
    // to the target itself.
    const engine::Vec2 aimedAt(target.x, target.y + ballHeight);
    // The step is computed every frame, even when he then does not move.
    const HeadingStep step =
        headingStep(offsetFromReferencePoint(body, aimedAt), referee->runSpeed, NearVertical::Adjust);
    // Coming within 20 points stops a running referee at once, and he does not move this frame.
    if (referee->state == PlayerState::RUNNING && body.distance(target) <= kRefereeArrival) {
        referee->setState(PlayerState::READY);
    }
    // A referee in any state other than RUNNING stays where he is.
    if (referee->state != PlayerState::RUNNING) {
        return;
    }
    referee->body->setPosition(step.movedFrom(body, flow.timeScale));
    const engine::Vec2 moved = referee->body->getPosition();
    // The figure, its body and its hit boxes are moved together, so collision tests see the new
    // place.
    referee->setPosition(moved);
    referee->setHitBoxes(moved);
    raiseDust(referee);
    // He turns toward the ball's shadow, and his draw depth follows his new y.
    faceTowards(referee, ball.shadow->getPositionX());
    screen.pitchLayer->reorderChild(referee->body, pitchDepth(moved.y, pitch.size.height, screen.pitchScale));
}

void GameScene::moveCrossers(bool cyclists) {
    const float s = screen.pitchScale;
    const std::vector<Player*>& crossers = cyclists ? teams.cyclists : teams.drunkards;
    for (std::size_t i = 0; i < crossers.size(); ++i) {
        Player* crosser = crossers[i];
        const engine::Vec2 body = crosser->body->getPosition();
        // The step toward intruderTarget is computed before the state check, and only a running
        // crosser moves.
        const HeadingStep step = headingStep(body - crosser->intruderTarget, crosser->runSpeed, NearVertical::Adjust);
        if (crosser->state != PlayerState::RUNNING) {
            continue;
        }
        crosser->body->setPosition(step.movedFrom(body, flow.timeScale));
        crosser->setPosition(crosser->body->getPosition());
        faceTowards(crosser, crosser->intruderTarget.x);

        const engine::Vec2 moved = crosser->body->getPosition();
        const bool forward = crosser->intruderRoute == 1;
        // Widths and heights are scaled by the pitch scale here, so the test compares points on
        // the layer.
        const bool left = cyclists ? (forward ? moved.x >= pitch.size.width * s : moved.x <= 0.0f)
                                   : (forward ? moved.y <= 0.0f : moved.y >= pitch.size.height * s);
        if (left) {
            // Back in from a random point of the far side, on a new route at a new speed.
            const int along = cyclists ? engine::randomInt(kCyclistEntryLow, kCyclistEntryHigh)
                                       : engine::randomInt(kDrunkardEntryLow, kDrunkardEntryHigh);
            const int route = engine::randomInt(1, 2);
            // The entry point is scaled too. A cyclist drawn at 400 with scale 0.5 enters at y
            // 200, at x 25 on route 1 or x 800 on route 2.
            const float entry = static_cast<float>(along) * s;
            if (cyclists) {
                crosser->body->setPosition((route == 1 ? kCyclistEntryRoute1 : kCyclistEntryRoute2) * s, entry);
            } else {
                crosser->body->setPosition(entry, (route == 1 ? kDrunkardEntryRoute1 : kDrunkardEntryRoute2) * s);
            }
            crosser->intruderRoute = route;
            // The speed factor multiplies the current speed, so it compounds with every crossing.
            crosser->runSpeed *= drawSpeedFactor();
            const engine::Vec2 entered = crosser->body->getPosition();
            crosser->setPosition(entered);
            if (cyclists) {
                // Index i matches the list handed to the target picker, since both walk the same
                // vector.
                pickEndlineTarget(static_cast<int>(i), entered, route);
            } else {
                pickTouchlineTarget(static_cast<int>(i), entered, route);
            }
        }
        // The depth is refreshed from the final y, after any re-entry.
        screen.pitchLayer->reorderChild(crosser->body,
                                        pitchDepth(crosser->body->getPositionY(), pitch.size.height, s));
    }
}

void GameScene::moveDogs() {
    // With no figure to chase, the dogs stay where they are.
    if (teams.dogTarget == nullptr) {
        return;
    }
    const engine::Vec2 target = teams.dogTarget->body->getPosition();
    // Every dog chases the same figure's body; only running dogs move, each turning toward the
    // target's x.
    for (Player* dog : teams.dogs) {
        const engine::Vec2 body = dog->body->getPosition();
        const HeadingStep step = headingStep(body - target, dog->runSpeed, NearVertical::Adjust);
        if (dog->state != PlayerState::RUNNING) {
            continue;
        }
        dog->body->setPosition(step.movedFrom(body, flow.timeScale));
        dog->setPosition(dog->body->getPosition());
        faceTowards(dog, target.x);
        screen.pitchLayer->reorderChild(dog->body,
                                        pitchDepth(dog->body->getPositionY(), pitch.size.height, screen.pitchScale));
    }
}
