/*
 * Adds a scaled image button, in its own menu, that builds the next screen on press and fades to
 * it through black over one second.
 */
#include "game/shell/DemoNavigation.h"

#include "engine/foundation/Color.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/TransitionFade.h"

namespace demo {

namespace {
constexpr float kFadeSeconds = 1.0f;
constexpr float kButtonScale = 1.5f;
} // namespace

bool addFadeButton(engine::Node* parent, const std::string& normalFile, const std::string& pushedFile,
                   const engine::Vec2& centre, engine::Scene* (*makeScreen)()) {
    // makeScreen is called only when the button is pressed, so each press builds a new scene.
    engine::MenuItemImage* button = engine::MenuItemImage::create(normalFile, pushedFile, [makeScreen](engine::Ref*) {
        engine::Scene* next = makeScreen();
        engine::Scene* fade =
            next != nullptr ? engine::TransitionFade::create(kFadeSeconds, next, engine::Color3B::BLACK) : nullptr;
        // If either the screen or the fade cannot be made, the error is logged and the current
        // scene stays.
        if (fade == nullptr) {
            engine::logError("demo: cannot build the next screen");
            return;
        }
        engine::Director::getInstance()->replaceScene(fade);
    });
    if (button == nullptr) {
        return false;
    }
    // Menu items sit relative to the menu, which is centred on the window.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    button->setScale(kButtonScale);
    // For a 1280 x 960 window, a centre of (1150, 80) becomes (510, -400) in the menu's space.
    button->setPosition(centre - engine::Vec2(window.width / 2, window.height / 2));
    engine::Menu* menu = engine::Menu::create(button, nullptr);
    if (menu == nullptr) {
        return false;
    }
    parent->addChild(menu);
    return true;
}

} // namespace demo
