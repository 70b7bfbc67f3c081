/*
 * Builds a standing team figure from four sprites: a skin-tinted body with shirt, trunks and hair
 * sprites added as its children, each tinted separately. Every picture is loaded with
 * nearest-neighbour filtering. setFlippedX then mirrors the four sprites together.
 */
#include "game/screens/TeamFigure.h"

#include "engine/rendering/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "game/screens/ScreenFrame.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kBody = "char/char_idle1.png";
constexpr const char* kPlainShirt = "char/shirt_idle1.png";
constexpr const char* kStripedShirt = "char/shirt2_idle1.png";
constexpr const char* kPlainTrunks = "char/pants_idle1.png";
constexpr const char* kStripedTrunks = "char/pants2_idle1.png";
// Where the hair sits on the body, in the body picture's pixels.
const engine::Vec2 kHairAt(11, 27);

// Loads a picture through ScreenFrame and switches its texture, when it has one, to aliased
// (nearest-neighbour) sampling.
engine::Sprite* pixelSprite(const std::string& picture) {
    engine::Sprite* sprite = ScreenFrame::sprite(picture);
    if (engine::Texture2D* texture = sprite->getTexture()) {
        texture->setAliasTexParameters();
    }
    return sprite;
}

// Anchored at its lower-left corner, the layer's position `at` is measured in the body's own
// pixels, so a layer at zero lines up with the body picture.
engine::Sprite* layerOn(engine::Sprite* body, const std::string& picture, const engine::Vec2& at,
                        const engine::Color3B& colour) {
    engine::Sprite* layer = pixelSprite(picture);
    layer->setAnchorPoint(engine::Vec2::ZERO);
    layer->setPosition(at);
    layer->setColor(colour);
    body->addChild(layer);
    return layer;
}

// Clamps a hair channel into 0..255 before narrowing: 300 becomes 255 and -5 becomes 0.
std::uint8_t tint(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

} // namespace

// The body is anchored at the middle of its lower edge and tinted with the skin. The striped flags
// choose the shirt and trunks pictures, and the hair picture is named after its type, so type 3
// loads "char/hair3.png".
TeamFigure buildTeamFigure(const FigureLook& look) {
    TeamFigure figure;
    figure.body = pixelSprite(kBody);
    figure.body->setAnchorPoint(engine::Vec2(0.5f, 0));
    figure.body->setColor(look.skin);
    figure.shirt = layerOn(figure.body, look.stripedShirt ? kStripedShirt : kPlainShirt, engine::Vec2::ZERO, look.shirt);
    figure.trunks =
        layerOn(figure.body, look.stripedTrunks ? kStripedTrunks : kPlainTrunks, engine::Vec2::ZERO, look.trunks);
    const FigureHair& hair = look.hair;
    figure.hair = layerOn(figure.body, "char/hair" + std::to_string(hair.type) + ".png", kHairAt,
                          engine::Color3B(tint(hair.red), tint(hair.green), tint(hair.blue)));
    return figure;
}

void TeamFigure::setFlippedX(bool flipped) {
    // Each of the four sprites is flipped on its own, so body and layers stay mirrored together.
    for (engine::Sprite* sprite : {body, shirt, trunks, hair}) {
        sprite->setFlippedX(flipped);
    }
}
