/*
 * Creates the match screen's sprites and labels so that a missing file never returns null: a
 * picture falls back to an empty sprite and a label to the system font, each logging one error
 * line. pixelPicture builds on screenPicture and adds only aliased filtering, while visibleCentre
 * adds half the visible size to its origin.
 */
#include "game/match/GameSceneNodes.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

engine::Sprite* screenPicture(const std::string& file) {
    if (engine::Sprite* sprite = engine::Sprite::create(file)) {
        return sprite;
    }
    engine::logError("GameScene: cannot load %s; an empty picture stands in", file.c_str());
    return engine::Sprite::create();
}

engine::Sprite* pixelPicture(const std::string& file) {
    engine::Sprite* sprite = screenPicture(file);
    // An empty fallback sprite may have no texture, hence the check.
    if (engine::Texture2D* texture = sprite->getTexture()) {
        texture->setAliasTexParameters();
    }
    return sprite;
}

engine::Label* textLabel(const std::string& text, const std::string& fontFile, float fontSize) {
    if (engine::Label* label = engine::Label::createWithTTF(text, fontFile, fontSize)) {
        return label;
    }
    engine::logError("GameScene: cannot use the font %s; the system font stands in", fontFile.c_str());
    engine::Label* label = engine::Label::create();
    label->setSystemFontSize(fontSize);
    label->setString(text);
    return label;
}

engine::Vec2 visibleCentre(const engine::Vec2& visibleOrigin, const engine::Size& visibleSize) {
    return {visibleOrigin.x + visibleSize.width / 2, visibleOrigin.y + visibleSize.height / 2};
}
