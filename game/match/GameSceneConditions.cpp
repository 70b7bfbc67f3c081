// The conditions of the match: which ball it is played with, which intruders come onto the pitch,
// and where the crossing intruders walk. The rules themselves are in MatchConditions.

#include "game/match/GameScene.h"

#include "game/match/Player.h"

#include <cassert>

void GameScene::rollBallKind(int league) {
    ball.kind = drawBallKind(screen.mode, league, ball.kind, drawShared);
}

void GameScene::rollIntruders(int league) {
    teams.intruders = drawIntruders(screen.mode, league, teams.intruders, drawShared);
}

void GameScene::pickTouchlineTarget(int index, const engine::Vec2& from, int route) {
    assert(index >= 0 && index < static_cast<int>(teams.drunkards.size()));
    if (index < 0 || index >= static_cast<int>(teams.drunkards.size())) {
        return;
    }
    teams.drunkards[index]->intruderTarget = drawTouchlineTarget(from, route, screen.pitchScale, drawShared);
}

void GameScene::pickEndlineTarget(int index, const engine::Vec2& from, int route) {
    assert(index >= 0 && index < static_cast<int>(teams.cyclists.size()));
    if (index < 0 || index >= static_cast<int>(teams.cyclists.size())) {
        return;
    }
    teams.cyclists[index]->intruderTarget = drawEndlineTarget(from, route, screen.pitchScale, drawShared);
}
