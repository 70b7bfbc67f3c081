#pragma once
// GameSharing: the screens' one door to the platform's game services (scores, achievements, the
// review page, store purchases and the cloud backup), as plain front-end functions.
//
// Not yet on Linux: no service stands behind it. A score or an achievement reported reaches only
// its observer, which is how tests see the calls.

#include <functional>

class GameSharing {
public:
    /// Reports `value` to leaderboard `board` (0 league progress, 1 PVP team code, 2 team power,
    /// 3 PVP uniform code). Nothing is reported yet; the observer, when one is set, is told both.
    static void submitScore(int value, int board);

    /// Reports achievement `index` (0..16) as complete. Nothing is reported yet; the observer, when
    /// one is set, is told the index.
    static void unlockAchievement(int index);

    /// Called with every score reported. Null (the start) watches nothing.
    using ScoreObserver = std::function<void(int value, int board)>;
    static void setScoreObserver(ScoreObserver observer);

    /// Called with the index of every achievement asked for. Null (the start) watches nothing.
    using AchievementObserver = std::function<void(int index)>;
    static void setAchievementObserver(AchievementObserver observer);

    /// Starts the store purchase of premium pack 1..3 (another value starts nothing).
    static void buyProduct(int pack);
    /// The cloud backup's save and restore, with their alerts.
    static void cloudSave();
    static void cloudLoad();
    /// Called by the shop pop-up before it opens; does nothing.
    static void shopOpening();

    GameSharing() = delete;
};
