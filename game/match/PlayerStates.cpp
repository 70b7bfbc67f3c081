// The figure's state machine: entering a state, the timed states and the knock-down flight.

#include "game/match/Player.h"

#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/scene/Sprite.h"
#include "game/match/MatchFormulas.h"

namespace {

// How long the timed states last, in action units.
constexpr int kKickUnits = 5;
constexpr int kThrowInUnits = 4;
constexpr int kGettingUpUnits = 2;

// The flight of a knock lasts this many knock durations.
constexpr float kFlightDurations = 3.0f;

} // namespace

void Player::setState(PlayerState newState) {
    const PlayerState oldState = state;
    if (stunMark != nullptr) {
        stunMark->setOpacity(0);
    }
    frameCounter = 0;
    state = newState;

    switch (newState) {
    case PlayerState::READY:
        nextState = PlayerState::RUNNING;
        runSpeed = runSpeedFactor(speed, stamina, maxStamina);
        break;
    case PlayerState::CELEBRATING:
        runSpeed = runSpeedFactor(speed, stamina, maxStamina);
        break;
    case PlayerState::KICKING:
        nextState = PlayerState::RUNNING;
        runTimedState(kKickUnits);
        break;
    case PlayerState::THROWING_IN:
        nextState = PlayerState::RUNNING;
        runTimedState(kThrowInUnits);
        break;
    case PlayerState::GETTING_UP:
        nextState = resumeState;
        runTimedState(kGettingUpUnits);
        break;
    case PlayerState::KNOCKED_DOWN:
        // A figure knocked while celebrating or mourning goes back to it once up again.
        resumeState = oldState == PlayerState::LOSING || oldState == PlayerState::CELEBRATING ? oldState
                                                                                               : PlayerState::READY;
        nextState = PlayerState::STUNNED;
        startKnockFlight();
        stamina -= static_cast<float>(damage);
        applyStaminaFloor();
        showStaminaOnGauge();
        runSpeed = runSpeedFactor(speed, stamina, maxStamina);
        break;
    case PlayerState::STUNNED:
        nextState = PlayerState::GETTING_UP;
        showStunMark(knockLeft);
        stunTime = isGoalkeeper() ? keeperKnockDownTime(static_cast<float>(knockHeight), stamina, maxStamina)
                                  : knockDownTime(static_cast<float>(knockHeight), stamina, maxStamina);
        break;
    default:
        // HOLDING_THROW_IN, RUNNING and LOSING need nothing more; other values are only stored.
        break;
    }
}

void Player::restoreState() {
    setState(nextState);
}

void Player::showStunMark(bool flipped) {
    if (stunMark == nullptr) {
        return;
    }
    if (type == PlayerType::WASTEBASKET) {
        stunMark->setOpacity(0);
        return;
    }
    stunMark->setOpacity(255);
    stunMark->setFlippedX(flipped);
}

void Player::runTimedState(int actionUnits) {
    // Not cancelled by a later setState: when it ends it enters whatever nextState holds then.
    body->runAction(engine::Sequence::create(engine::DelayTime::create(actionUnit * static_cast<float>(actionUnits)),
                                             engine::CallFunc::create([this] { restoreState(); }), nullptr));
}

void Player::startKnockFlight() {
    // Knocked to the left, the figure faces right, and the other way round.
    setFlippedX(knockLeft);
    const int distance = knockHeight * scale;
    const engine::Vec2 delta(static_cast<float>(knockLeft ? -distance : distance), 0.0f);
    const float seconds = knockDuration * kFlightDurations;
    const float height = static_cast<float>(knockHeight);
    body->runAction(engine::Sequence::create(engine::JumpBy::create(seconds, delta, height, 1),
                                             engine::CallFunc::create([this] { restoreState(); }), nullptr));
    // The shadow is the upside-down mirror image: its arc goes down.
    shadow->runAction(engine::JumpBy::create(seconds, delta, -height, 1));
}
