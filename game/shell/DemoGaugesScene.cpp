/*
 * Builds a demo screen of gauges and shapes from a fixed layout that tests also read. init lays a
 * gradient, then adds the gauges, the shapes and the back button in that order, failing the whole
 * scene if any step cannot make its nodes. addBar pairs a dark table with a bar progress timer
 * over it, and the back button rebuilds the title screen through the shared fade-button helper.
 */
#include "game/shell/DemoGaugesScene.h"

#include "engine/foundation/ActionProgress.h"
#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Log.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/shell/DemoNavigation.h"
#include "game/shell/DemoTextures.h"
#include "game/shell/DemoTitleScene.h"

#include <cmath>
#include <new>

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Color4F;
using engine::Rect;
using engine::Vec2;

constexpr float kFillSeconds = 2.0f;
constexpr int kPentagonCorners = 5;
constexpr float kBorderWidth = 6.0f;
constexpr float kPi = 3.14159265f;

Color4F opaque(const Color3B& color) {
    // Channels scale from 0–255 to 0–1 with full alpha; 240 gives about 0.941.
    return Color4F(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f);
}

/// A gauge table with a bar gauge over it that fills upwards from the bottom.
engine::ProgressTimer* addBar(engine::Node* parent, const Rect& box, float percentage) {
    const DemoGaugesScene::Layout& at = DemoGaugesScene::layout();
    engine::LayerColor* table = engine::LayerColor::create(Color4B(at.gaugeTable));
    // The fill texture is the box's size truncated to whole pixels, 100 by 500 for both bars.
    engine::Texture2D* fill = demo::solidTexture(at.gaugeFill, static_cast<int>(box.size.width),
                                                 static_cast<int>(box.size.height));
    engine::ProgressTimer* bar = fill != nullptr ? engine::ProgressTimer::create(engine::Sprite::createWithTexture(fill)) : nullptr;
    // Nothing is added unless both the table and the bar were made.
    if (table == nullptr || bar == nullptr) {
        return nullptr;
    }
    // The table is placed by the box's origin and the bar by its centre; for Rect(120, 200, 100,
    // 500) that is (120, 200) and (170, 450).
    table->setContentSize(box.size);
    table->setPosition(box.origin);
    parent->addChild(table);
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint at the bottom edge and change only in y: the bar grows upwards and always keeps its
    // full width.
    bar->setMidpoint(Vec2(0.5f, 0.0f));
    bar->setBarChangeRate(Vec2(0.0f, 1.0f));
    bar->setPercentage(percentage);
    bar->setPosition(box.getMidX(), box.getMidY());
    parent->addChild(bar);
    return bar;
}

engine::Scene* makeTitle() {
    return DemoTitleScene::create();
}

} // namespace

const DemoGaugesScene::Layout& DemoGaugesScene::layout() {
    // Values follow the Layout's field order: table and fill colours, the still bar, the filling
    // bar, the dial, then the pentagon and the back button.
    static const Layout layout = {
        Color3B(40, 40, 48),
        Color3B(60, 200, 90),
        Rect(120, 200, 100, 500),
        Rect(300, 200, 100, 500),
        Rect(500, 330, 240, 240),
        Color3B(240, 150, 30),
        Vec2(1000, 520),
        160.0f,
        Color3B(250, 220, 60),
        Color3B(250, 250, 250),
        Vec2(1150, 80),
    };
    return layout;
}

DemoGaugesScene* DemoGaugesScene::create() {
    auto* scene = new (std::nothrow) DemoGaugesScene();
    // A failed init deletes the scene before it is autoreleased; delete on null does nothing.
    if (scene == nullptr || !scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool DemoGaugesScene::init() {
    if (!Scene::init()) {
        return false;
    }
    engine::LayerGradient* background = engine::LayerGradient::create();
    if (background == nullptr) {
        return false;
    }
    background->setStartColor(Color3B(20, 50, 110));
    background->setEndColor(Color3B(10, 20, 40));
    addChild(background);
    if (!addGauges() || !addShapes() || !addBackButton()) {
        engine::logError("DemoGaugesScene: cannot make the screen's nodes");
        return false;
    }
    return true;
}

bool DemoGaugesScene::addGauges() {
    const Layout& at = layout();
    engine::ProgressTimer* filling = addBar(this, at.fillingBar, 0.0f);
    if (addBar(this, at.stillBar, 40.0f) == nullptr || filling == nullptr) {
        return false;
    }
    // A ProgressTo to 100 over two seconds, then an instant ProgressTo 0: the bar fills, snaps
    // empty and repeats.
    filling->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ProgressTo::create(kFillSeconds, 100.0f), engine::ProgressTo::create(0.0f, 0.0f))));

    // The disc's diameter is the dial box's width, 240.
    engine::Texture2D* disc = demo::discTexture(at.dialColor, static_cast<int>(at.dial.size.width));
    engine::ProgressTimer* dial = disc != nullptr ? engine::ProgressTimer::create(engine::Sprite::createWithTexture(disc)) : nullptr;
    if (dial == nullptr) {
        return false;
    }
    dial->setType(engine::ProgressTimer::Type::RADIAL);
    dial->setPercentage(25.0f);
    dial->setPosition(at.dial.getMidX(), at.dial.getMidY());
    addChild(dial);
    return true;
}

bool DemoGaugesScene::addShapes() {
    const Layout& at = layout();
    engine::DrawNode* shapes = engine::DrawNode::create();
    if (shapes == nullptr) {
        return false;
    }
    Vec2 corners[kPentagonCorners];
    for (int i = 0; i < kPentagonCorners; ++i) {
        // Clockwise from the top, as the border strips expect of a convex polygon.
        const float angle = kPi / 2 - 2 * kPi * i / kPentagonCorners;
        corners[i] = at.pentagonCentre + Vec2(std::cos(angle), std::sin(angle)) * at.pentagonRadius;
    }
    shapes->drawPolygon(corners, kPentagonCorners, opaque(at.pentagonFill), kBorderWidth, opaque(at.pentagonBorder));
    const Vec2 triangle[3] = {Vec2(880, 160), Vec2(960, 300), Vec2(1040, 160)};
    // Border width 0 with a transparent border colour draws the triangle without an outline.
    shapes->drawPolygon(triangle, 3, Color4F(0.85f, 0.2f, 0.25f, 1.0f), 0.0f, Color4F(0, 0, 0, 0));
    addChild(shapes);
    return true;
}

bool DemoGaugesScene::addBackButton() {
    return demo::addFadeButton(this, "ui/b_back.png", "ui/b_back_push.png", layout().backButton, makeTitle);
}
