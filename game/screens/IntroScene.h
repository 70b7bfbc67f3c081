#pragma once
// IntroScene: the intro screen, which the logo screen fades into. For now a placeholder: a scene
// of one plain colour, so that the start-up sequence arrives somewhere; the intro itself (its
// picture, runners and the tap that leads to the title) is still to be built.

#include "engine/foundation/Color.h"

namespace engine {
class Scene;
}

class IntroScene {
public:
    /// The placeholder's colour.
    static constexpr engine::Color3B kPlaceholderColour{32, 84, 150};

    /// A new scene of the intro; autoreleased, null when it cannot be made.
    static engine::Scene* createScene();
};
