#pragma once
// MatchScene: the match list of the league in progress. For now a placeholder: a scene of one
// plain colour, so that the screens leading to it arrive somewhere; the screen itself is still to
// be built.

#include "engine/foundation/Color.h"

namespace engine {
class Scene;
}

class MatchScene {
public:
    /// The placeholder's colour.
    static constexpr engine::Color3B kPlaceholderColour{110, 100, 30};

    /// A new scene of the screen; autoreleased, null when it cannot be made.
    static engine::Scene* createScene();
};
