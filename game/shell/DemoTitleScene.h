#pragma once
// DemoTitleScene: the first of the two screens the program shows until the game's own exist:
// a chequered sprite, a spinning one, system-font text in Latin, Korean and Japanese, and a
// START button that fades to the gauges screen. Laid out on the 1280-point-wide design space
// so that a person, or a test reading pixels, can see the window, the renderer and the text work.

#include "engine/foundation/Color.h"
#include "engine/foundation/Geometry.h"
#include "engine/scene/Scene.h"

#include <array>

class DemoTitleScene : public engine::Scene {
public:
    /// Design points of what a frame must show, for the tests that read its pixels.
    struct Layout {
        engine::Color3B background;
        /// The checker: four cells of the four colours, bottom-left cell first, then
        /// bottom-right, top-left, top-right.
        engine::Rect checker;
        std::array<engine::Color3B, 4> checkerColors;
        /// Where the spinning checker turns; its pixels change from frame to frame.
        engine::Rect spinnerBounds;
        /// The boxes the three lines of text are drawn in, top to bottom: Latin, Korean, Japanese.
        std::array<engine::Rect, 3> textBoxes;
        /// The centre of the START button.
        engine::Vec2 startButton;
    };

    /// Autoreleased; null when the scene cannot be built.
    static DemoTitleScene* create();
    static const Layout& layout();

    bool init() override;
};
