// Touch input, aiming and the kick. Not played yet: the handlers claim no touch and the kick
// moves nothing; the screen's set-up and start-up run without them.

#include "game/match/GameScene.h"

bool GameScene::onTouchBegan(engine::Touch*, engine::Event*) {
    return false;
}

void GameScene::onTouchMoved(engine::Touch*, engine::Event*) {}

void GameScene::onTouchEnded(engine::Touch*, engine::Event*) {}

void GameScene::swingAimArrow(float) {}

void GameScene::kickBall(float, float) {}

void GameScene::showTutorialTouchGuide() {}
