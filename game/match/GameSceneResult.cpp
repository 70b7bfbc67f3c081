// The result pop-up and the match's hand-back to the career. Not played yet: no match ends.

#include "game/match/GameScene.h"

void GameScene::showResultPopup() {}

void GameScene::onLeagueWonOk() {}

void GameScene::onResultOk() {}

void GameScene::onLeagueLostOk() {}
