// Figures against one another. Not played yet: nobody collides.

#include "game/match/GameScene.h"

void GameScene::checkPlayerCollisions() {}
