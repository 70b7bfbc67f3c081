// The computer's turn. Not played yet: the computer never kicks.

#include "game/match/GameScene.h"

void GameScene::playComputerTurn() {}

float GameScene::computeShotPower(float) {
    return 0.0f;
}
