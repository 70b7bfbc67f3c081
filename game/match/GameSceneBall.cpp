// The ball in play: its step, the posts and crossbars, and the ball against figures.
// Not played yet: the ball lies still and nothing is hit.

#include "game/match/GameScene.h"

void GameScene::updateBall(float) {}

bool GameScene::checkPostBounds() {
    return false;
}

void GameScene::checkBallHitsPlayers() {}

void GameScene::showHitEffect(const engine::Vec2&, int) {}

void GameScene::showDamageLabel(Player*) {}
