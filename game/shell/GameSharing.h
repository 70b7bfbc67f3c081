#pragma once
// GameSharing: the screens' one door to the platform's game services (scores, achievements, the
// review page, store purchases and the cloud backup), as plain front-end functions.
//
// Not yet on Linux: no service stands behind it. An achievement asked for reaches only the
// observer, which is how tests see the calls.

#include <functional>

class GameSharing {
public:
    /// Reports achievement `index` (0..16) as complete. Nothing is reported yet; the observer, when
    /// one is set, is told the index.
    static void unlockAchievement(int index);

    /// Called with the index of every achievement asked for. Null (the start) watches nothing.
    using AchievementObserver = std::function<void(int index)>;
    static void setAchievementObserver(AchievementObserver observer);

    GameSharing() = delete;
};
