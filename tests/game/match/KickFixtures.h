#pragma once
// Fixtures for the tests of kicking and the ball in play: a match ready for its kick-off, drags
// from anywhere on the screen (an aim depends only on the drag), a pitch with nobody in the
// ball's way, and the ball placed by hand.

#include "tests/game/match/MatchHarness.h"

#include "engine/scene/Layer.h"
#include "game/match/BallPhysics.h"

#include <random>
#include <string>
#include <vector>

namespace matchtest {

class KickHarness : public MatchHarness {
protected:
    /// Where drags start on the screen, away from the HUD.
    const engine::Vec2 kDragStart{500, 500};

    /// The platform's table of fingers outlives the view: lift every finger a test left down.
    void TearDown() override {
        if (match != nullptr) {
            for (std::intptr_t id = 1; id <= kMaxFingers; ++id) {
                touchesCancelled({{id, kDragStart}});
            }
        }
        MatchHarness::TearDown();
    }

    /// Finger ids the tests use: 1..kMaxFingers.
    static constexpr std::intptr_t kMaxFingers = 8;

    /// A 1P vs CPU match of table teams 4 and 40 with effects on, past the kick-off banner: team
    /// 1 kicks off and may aim. Seed 21 brings four wastebaskets and no other intruder.
    GameScene* openKickOff() {
        presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
        setSound(false, true, false);
        openMatch();
        stepSeconds(1.5f);
        return match;
    }

    /// The same match with weather effects on, its random engine seeded with `seed` first. Seed
    /// 14 brings sunshine and no intruder, 16 sunshine and two cyclists, 18 fog and two drunkards.
    GameScene* openKickOffSeeded(unsigned seed) {
        presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
        setSound(false, true, true);
        engine::getRandomEngine().seed(seed);
        openMatch();
        stepSeconds(1.5f);
        return match;
    }

    /// Kicks off gently and lets the ball step run: a newly scheduled step first runs in the
    /// second frame after it. Then the test places the ball as it needs.
    void startBallStep() {
        match->kickBall(90, 1);
        stepFrames(2);
    }

    /// A finger put down at kDragStart and moved by `by`.
    void drag(std::intptr_t id, engine::Vec2 by) {
        touchBegan(id, kDragStart);
        touchMoved(id, kDragStart + by);
    }

    /// Every team figure lies down and stays down: none of them meets the ball.
    void clearThePitch() {
        for (const auto& figure : match->teams.owned) {
            if (figure->isTeamPlayer()) {
                figure->body->stopAllActions();
                figure->setState(PlayerState::LOSING);
            }
        }
    }

    /// Steps single frames until the ball is in play (at most `limit`); the number of frames, or
    /// -1. `before`, when given, receives the random engine as it stood before the frame of the
    /// kick.
    int stepUntilInPlay(int limit = 60, std::mt19937* before = nullptr) {
        for (int frame = 1; frame <= limit; ++frame) {
            const std::mt19937 engineBefore = engine::getRandomEngine();
            stepFrame();
            if (match->flow.state == MatchState::BALL_IN_PLAY) {
                if (before != nullptr) {
                    *before = engineBefore;
                }
                return frame;
            }
        }
        return -1;
    }

    /// The effects played so far, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (const audiotest::AudioCall& call : audio.callsOf("playEffect")) {
            files.push_back(call.file);
        }
        return files;
    }

    int countEffects(const std::string& file) const {
        int count = 0;
        for (const std::string& played : effects()) {
            count += played == file ? 1 : 0;
        }
        return count;
    }

    /// Half the ball picture's height at the pitch scale: a ball on the ground lies this high
    /// over its shadow.
    float restHeight() const { return match->ball.ball->getContentSize().height * match->screen.pitchScale / 2; }

    /// Puts the ball's shadow at `shadow` and the ball `height` points over the ground, in play,
    /// with `velocity` and `verticalSpeed`, the checks armed and the hit rectangle current.
    void placeBall(engine::Vec2 shadow, float height, engine::Vec2 velocity = {}, float verticalSpeed = 0.0f) {
        match->ball.shadow->setPosition(shadow);
        match->ball.ball->setPosition(shadow.x, shadow.y + restHeight() + height);
        BallMotion& motion = match->ball.motion;
        motion.velocity = velocity;
        motion.verticalSpeed = verticalSpeed;
        motion.secondsSinceKick = 0.0f;
        motion.grounded = false;
        match->ball.collisionArmed = true;
        match->ball.hitRect = ballHitRect(match->ball.ball->getPosition());
        match->flow.state = MatchState::BALL_IN_PLAY;
    }

    /// The angle of the ball's ground velocity, degrees 0..360.
    float flightDegrees() const {
        const engine::Vec2 v = match->ball.motion.velocity;
        float degrees = std::atan2(v.y, v.x) * 57.29578f;
        return degrees < 0 ? degrees + 360.0f : degrees;
    }
};

} // namespace matchtest
