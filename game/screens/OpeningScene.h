#pragma once
// OpeningScene: the story screen, which tells the opening story of a campaign and the closing
// story of a career. For now a placeholder: a scene of one plain colour, so that the screens
// leading to it arrive somewhere; the screen itself is still to be built.

#include "engine/foundation/Color.h"

namespace engine {
class Scene;
}

class OpeningScene {
public:
    /// The placeholder's colour.
    static constexpr engine::Color3B kPlaceholderColour{90, 60, 30};

    /// A new scene of the screen; autoreleased, null when it cannot be made.
    static engine::Scene* createScene();
};
