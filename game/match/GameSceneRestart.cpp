// Out of play, goals, restarts and set pieces. Not played yet: play never stops.

#include "game/match/GameScene.h"

bool GameScene::checkOutOfPlay() {
    return false;
}

void GameScene::showGoalEffect() {}

void GameScene::resetPositions() {}

void GameScene::placeThrowIn() {}

void GameScene::placeGoalKick() {}

void GameScene::placeCornerKick() {}

void GameScene::placeTeamsInFormation(int, int) {}

void GameScene::scatterTeamsAtFullTime() {}

void GameScene::restartAfterGoal() {}
