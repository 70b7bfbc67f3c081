#include "game/shell/GameSharing.h"

#include <utility>

namespace {
GameSharing::AchievementObserver& achievementObserver() {
    static GameSharing::AchievementObserver observer;
    return observer;
}
} // namespace

void GameSharing::unlockAchievement(int index) {
    if (achievementObserver()) achievementObserver()(index);
}

void GameSharing::setAchievementObserver(AchievementObserver observer) {
    achievementObserver() = std::move(observer);
}
