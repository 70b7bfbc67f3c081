#include "game/shell/GameSharing.h"

#include <utility>

namespace {

GameSharing::ScoreObserver& scoreObserver() {
    static GameSharing::ScoreObserver observer;
    return observer;
}

GameSharing::AchievementObserver& achievementObserver() {
    static GameSharing::AchievementObserver observer;
    return observer;
}

} // namespace

void GameSharing::submitScore(int value, int board) {
    if (scoreObserver()) scoreObserver()(value, board);
}

void GameSharing::unlockAchievement(int index) {
    if (achievementObserver()) achievementObserver()(index);
}

void GameSharing::setScoreObserver(ScoreObserver observer) {
    scoreObserver() = std::move(observer);
}

void GameSharing::setAchievementObserver(AchievementObserver observer) {
    achievementObserver() = std::move(observer);
}
