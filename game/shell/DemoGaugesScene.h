#pragma once
// DemoGaugesScene: the second demo screen: a gradient, two bar gauges (one still at 40 %, one
// filling over and over), a radial gauge at 25 %, shapes drawn with outlines, and a BACK button
// that fades to the title screen.

#include "engine/foundation/Color.h"
#include "engine/foundation/Geometry.h"
#include "engine/scene/Scene.h"

class DemoGaugesScene : public engine::Scene {
public:
    /// Design points of what a frame must show, for the tests that read its pixels.
    struct Layout {
        engine::Color3B gaugeTable;
        engine::Color3B gaugeFill;
        /// The bar gauge held at 40 %, filling upwards.
        engine::Rect stillBar;
        /// The bar gauge that fills from 0 to 100 % every two seconds.
        engine::Rect fillingBar;
        /// The radial gauge at 25 %: its top-right quarter is filled.
        engine::Rect dial;
        engine::Color3B dialColor;
        /// A pentagon filled with one colour and outlined with another.
        engine::Vec2 pentagonCentre;
        float pentagonRadius;
        engine::Color3B pentagonFill;
        engine::Color3B pentagonBorder;
        /// The centre of the BACK button.
        engine::Vec2 backButton;
    };

    /// Autoreleased; null when the scene cannot be built.
    static DemoGaugesScene* create();
    static const Layout& layout();

    bool init() override;

private:
    bool addGauges();
    bool addShapes();
    bool addBackButton();
};
