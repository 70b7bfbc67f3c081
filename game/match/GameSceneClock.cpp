// The match clock, halves and the game set. Not played yet: the clock stands at 00:00.

#include "game/match/GameScene.h"

void GameScene::updateClock() {}

void GameScene::showHalfTime(int) {}

void GameScene::showGameSet() {}

void GameScene::playSceneBallWipe(int) {}

void GameScene::showHalfTimeLoading() {}
