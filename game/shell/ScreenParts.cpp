/*
 * Builds the two plain pieces platform screens use: a label in the Helvetica system font, and a
 * solid-colour sprite rectangle added to a parent.
 */
#include "game/shell/ScreenParts.h"

#include "engine/rendering/FontDefinition.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kFontName = "Helvetica";
} // namespace

engine::Label* systemTextLabel(const std::string& text, int fontSize, const engine::Vec2& anchor) {
    engine::Label* label = engine::Label::create();
    if (label == nullptr) return nullptr;
    engine::FontDefinition definition;
    definition.fontName = kFontName;
    definition.fontSize = fontSize;
    label->setFontDefinition(definition);
    label->setString(text);
    label->setAnchorPoint(anchor);
    return label;
}

bool addSolidRect(engine::Node* parent, const engine::Rect& rect, const engine::Color3B& colour,
                  std::uint8_t opacity) {
    engine::Sprite* sprite = engine::Sprite::create();
    if (sprite == nullptr) return false;
    // The texture rect carries only the size. With a zero anchor, the position puts the rect's
    // origin at its bottom-left corner.
    sprite->setTextureRect(engine::Rect(engine::Vec2::ZERO, rect.size));
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setPosition(rect.origin);
    sprite->setColor(colour);
    sprite->setOpacity(opacity);
    parent->addChild(sprite);
    return true;
}
