// The pause menu, abandon and quit. Not played yet: the back key, the pause button and the
// return from the background open nothing.

#include "game/match/GameScene.h"

void GameScene::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {}

void GameScene::showPauseMenu() {}

void GameScene::resumeGame() {}

void GameScene::showAbandonPopup() {}

void GameScene::quitMatch() {}
