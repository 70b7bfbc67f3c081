// Team, referee and intruder movement while the ball is in play. Not played yet: nothing runs.

#include "game/match/GameScene.h"

void GameScene::updateTeams(float) {}
