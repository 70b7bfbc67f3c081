#pragma once
// AchievementBanner: the short banner the platform shows when an achievement is completed: a
// strip across the top of the running screen with the achievement's title, gone after a few
// seconds. It takes no touches; a screen change takes it away early.

#include <string>

namespace engine {
class Node;
}

class AchievementBanner {
public:
    /// How long the banner stays up.
    static constexpr float kShownSeconds = 2.5f;
    /// The banner's tag in the running scene.
    static constexpr int kTag = 0x6B6E;

    /// Adds the banner over the running scene; nothing (logged) without one.
    static void show(const std::string& title);
    /// The banner in the running scene, or null.
    static engine::Node* getShown();

    AchievementBanner() = delete;
};
