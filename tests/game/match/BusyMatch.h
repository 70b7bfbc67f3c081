#pragma once
// The busiest frame of play, built once for the benchmark that measures it and the test that
// checks it: a 1P vs CPU match under a thunderstorm with all 22 team players running, the ball in
// flight, six wastebaskets and two of every other intruder on the pitch.

#include "engine/foundation/Random.h"
#include "engine/foundation/Timer.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameScene.h"
#include "game/match/PitchGeometry.h"
#include "game/match/Player.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaveKeys.h"

#include <memory>
#include <vector>

namespace busymatch {

/// With the keys below, this seed of the shared random engine draws a night stadium with a
/// thunderstorm.
constexpr unsigned kSeed = 11;
constexpr int kWastebaskets = 6;
constexpr int kEachOtherIntruder = 2;

/// A 1P vs CPU match of table teams 4 and 40 in formation 0, weather on, sound and effects off.
inline void writeKeys() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(SaveKeys::kSelectType.name(), static_cast<int>(MatchMode::VERSUS_COMPUTER));
    store->setIntegerForKey(SaveKeys::k1pType.name(), 4);
    store->setIntegerForKey(SaveKeys::k2pType.name(), 40);
    store->setIntegerForKey(SaveKeys::k1pFormation.name(), 0);
    store->setIntegerForKey(SaveKeys::k2pFormation.name(), 0);
    GameDataManager* data = GameDataManager::getInstance();
    data->setSoundOn(false);
    data->setFxOn(false);
    data->setEffectOn(true);
}

namespace detail {

/// Keeps exactly `count` intruders of `type` in `list`: extra ones leave the pitch, missing ones
/// come on, spread along a line across the pitch and running.
inline void keepIntruders(GameScene* match, std::vector<Player*>& list, PlayerType type, int count, float rowY) {
    const float s = match->screen.pitchScale;
    while (static_cast<int>(list.size()) > count) {
        list.back()->body->removeFromParent();
        list.back()->shadow->removeFromParent();
        list.pop_back();
    }
    while (static_cast<int>(list.size()) < count) {
        const int k = static_cast<int>(list.size());
        match->teams.owned.push_back(std::make_unique<Player>(type, k, Player::kNeutralSide, 0, 0));
        Player* figure = match->teams.owned.back().get();
        figure->body->setPosition((300.0f + 200.0f * static_cast<float>(k)) * s, rowY * s);
        figure->setPosition(figure->body->getPosition());
        figure->intruderTarget = engine::Vec2(800 * s, rowY * s);
        match->screen.pitchLayer->addChild(
            figure->body, pitchDepth(figure->body->getPositionY(), match->pitch.size.height, s));
        match->screen.pitchLayer->addChild(figure->shadow, 1);
        list.push_back(figure);
    }
    for (Player* figure : list) {
        figure->setState(type == PlayerType::WASTEBASKET ? PlayerState::READY : PlayerState::RUNNING);
    }
}

} // namespace detail

/// Turns an open match into the busy frame: the intruders topped up or trimmed, every team player
/// and the referee running, the ball just kicked along the pitch, and the team and ball updates
/// running as after a kick.
inline void fill(GameScene* match) {
    GameScene::TeamsRecord& teams = match->teams;
    detail::keepIntruders(match, teams.drunkards, PlayerType::DRUNKARD, kEachOtherIntruder, 120);
    detail::keepIntruders(match, teams.cyclists, PlayerType::CYCLIST, kEachOtherIntruder, 300);
    detail::keepIntruders(match, teams.dogs, PlayerType::DOG, kEachOtherIntruder, 700);
    detail::keepIntruders(match, teams.wastebaskets, PlayerType::WASTEBASKET, kWastebaskets, 850);
    for (int i = 0; i < GameScene::kFigureCount; ++i) {
        teams.figures[i]->setState(PlayerState::RUNNING);
    }
    // A strong kick along the pitch, as a power-1 kick with a loft of 20 leaves the foot.
    BallMotion& motion = match->ball.motion;
    motion.velocity = engine::Vec2(8.970172f, 1.5f);
    motion.verticalSpeed = 1.771886f;
    motion.grounded = false;
    motion.justKicked = true;
    motion.secondsSinceKick = 0.0f;
    motion.spinDegrees = 20.0f;
    match->aim.humanMayAim = false;
    match->flow.state = MatchState::BALL_IN_PLAY;
    match->schedule(engine::selectorOf(&GameScene::updateTeams));
    match->schedule(engine::selectorOf(&GameScene::updateBall));
}

} // namespace busymatch
