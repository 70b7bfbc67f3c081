#pragma once
// EndingScene: the ending, after all nine leagues are won. For now a placeholder: a scene of one
// plain colour, so that the screens leading to it arrive somewhere; the screen itself is still to
// be built.

#include "engine/foundation/Color.h"

namespace engine {
class Scene;
}

class EndingScene {
public:
    /// The placeholder's colour.
    static constexpr engine::Color3B kPlaceholderColour{140, 110, 20};

    /// A new scene of the screen; autoreleased, null when it cannot be made.
    static engine::Scene* createScene();
};
