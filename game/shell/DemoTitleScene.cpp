/*
 * Builds the demo title screen from layout(): a background colour layer, a checker sprite
 * stretched over its rectangle, a second checker spinning forever inside spinnerBounds, three
 * system-font labels, and the START button that fades to the gauges screen. layout() is one static
 * table that both init and the pixel-reading tests consult, so moving a rectangle changes what is
 * drawn and what the tests expect together. create follows the nothrow, init, autorelease pattern,
 * and most failures to make a part fail init; a label that cannot be made is skipped instead.
 */
#include "game/shell/DemoTitleScene.h"

#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/ActionRotateBy.h"
#include "engine/foundation/Log.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/shell/DemoGaugesScene.h"
#include "game/shell/DemoNavigation.h"
#include "game/shell/DemoTextures.h"

#include <new>

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Vec2;

constexpr float kSpinDegreesPerSecond = 90.0f;
constexpr float kTextFontSize = 56.0f;
constexpr const char* kTextFontName = "fonts/sans.ttf";
// Drawn into textBoxes in the same order, top to bottom.
constexpr const char* kTexts[3] = {"Turnkick kick-off!", "한국어 킥오프", "日本語のキックオフ"};

/// A sprite of the texture stretched over the rectangle.
engine::Sprite* spriteFilling(engine::Texture2D* texture, const engine::Size& size) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    if (sprite != nullptr) {
        // Scales each axis separately from the texture's own size: the 2 x 2 checker over the 480
        // x 480 checker rectangle gets a scale of 240 on both axes.
        sprite->setScale(size.width / texture->getContentSize().width, size.height / texture->getContentSize().height);
    }
    return sprite;
}

engine::Label* makeText(const char* text, const Rect& box) {
    engine::Label* label = engine::Label::create();
    if (label == nullptr) {
        return nullptr;
    }
    label->setSystemFontName(kTextFontName);
    label->setSystemFontSize(kTextFontSize);
    // Fixing the label to the box's size lets the zero anchor below put the box's bottom-left
    // corner on box.origin.
    label->setDimensions(box.size.width, box.size.height);
    label->setString(text);
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(box.origin);
    return label;
}

// A plain function, because addFadeButton takes a function pointer, which cannot carry captures.
engine::Scene* makeGauges() {
    return DemoGaugesScene::create();
}

} // namespace

const DemoTitleScene::Layout& DemoTitleScene::layout() {
    // Built once, on the first call, and shared by every caller. Fields follow Layout: background,
    // checker rectangle, cell colours bottom-left first, spinner bounds, text boxes top to bottom,
    // button centre.
    static const Layout layout = {
        Color3B(24, 96, 48),
        Rect(80, 80, 480, 480),
        {Color3B(220, 40, 40), Color3B(250, 210, 40), Color3B(40, 80, 220), Color3B(240, 240, 240)},
        Rect(80, 600, 300, 300),
        {Rect(640, 680, 600, 120), Rect(640, 500, 600, 120), Rect(640, 320, 600, 120)},
        Vec2(940, 280),
    };
    return layout;
}

DemoTitleScene* DemoTitleScene::create() {
    auto* scene = new (std::nothrow) DemoTitleScene();
    // Deleting null does nothing; a scene whose init failed has not been autoreleased yet, so it
    // is deleted here directly.
    if (scene == nullptr || !scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool DemoTitleScene::init() {
    if (!Scene::init()) {
        return false;
    }
    const Layout& at = layout();
    // Copied into a plain array because checkerTexture takes a reference to a C array of four, not
    // a std::array.
    const Color3B cells[4] = {at.checkerColors[0], at.checkerColors[1], at.checkerColors[2], at.checkerColors[3]};
    engine::Texture2D* checker = demo::checkerTexture(cells);
    engine::LayerColor* background = engine::LayerColor::create(engine::Color4B(at.background));
    // Both are checked before anything is added, so a failure leaves the scene empty.
    if (checker == nullptr || background == nullptr) {
        engine::logError("DemoTitleScene: cannot make the screen's nodes");
        return false;
    }
    addChild(background);

    // Both sprites share the one checker texture.
    engine::Sprite* checkerSprite = spriteFilling(checker, at.checker.size);
    // The spinner's diagonal fits its bounds at any angle.
    const float spinnerSide = at.spinnerBounds.size.width / 1.4143f;
    // With 300-point bounds the side is about 212.1, whose diagonal is about 300, so the corners
    // stay inside the bounds even at 45 degrees.
    engine::Sprite* spinner = spriteFilling(checker, engine::Size(spinnerSide, spinnerSide));
    if (checkerSprite == nullptr || spinner == nullptr) {
        return false;
    }
    checkerSprite->setPosition(at.checker.getMidX(), at.checker.getMidY());
    addChild(checkerSprite);
    spinner->setPosition(at.spinnerBounds.getMidX(), at.spinnerBounds.getMidY());
    // Turns 90 degrees each second, one full turn every four seconds, for as long as the sprite
    // lives.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, kSpinDegreesPerSecond)));
    addChild(spinner);

    for (int line = 0; line < 3; ++line) {
        if (engine::Label* text = makeText(kTexts[line], at.textBoxes[line])) {
            addChild(text);
        }
    }
    // The button's menu is added to this scene.
    if (!demo::addFadeButton(this, "ui/b_gamestart.png", "ui/b_gamestart_push.png", at.startButton, makeGauges)) {
        engine::logError("DemoTitleScene: cannot make the START button");
        return false;
    }
    return true;
}
