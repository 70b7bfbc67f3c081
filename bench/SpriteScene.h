#pragma once
// The scene the sprite benchmark draws, built by one function shared with the test that checks
// it: many sprites of one texture on a grid, each moving back and forth with MoveBy actions,
// either loose under the scene (the renderer merges their quads) or inside one sprite batch.

#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <cmath>

namespace spritebench {

enum class Batching { Loose, BatchNode };

/// One leg of the back-and-forth, and how far it goes (points).
constexpr float kMoveSeconds = 1.0f;
constexpr float kMoveDistance = 8.0f;

/// Adds `count` sprites of the texture to the scene, spread on a square grid over `area`
/// (points from the bottom left), each running forever a MoveBy to the right and back. Returns
/// the node that holds the sprites: the scene, or the batch node added to it.
inline engine::Node* addMovingSprites(engine::Scene* scene, engine::Texture2D* texture, int count,
                                      Batching batching, const engine::Size& area) {
    engine::Node* holder = scene;
    if (batching == Batching::BatchNode) {
        holder = engine::SpriteBatchNode::createWithTexture(texture);
        scene->addChild(holder);
    }
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        const float column = static_cast<float>(i % columns) + 0.5f;
        const float row = static_cast<float>(i / columns) + 0.5f;
        sprite->setPosition(area.width * column / columns, area.height * row / rows);
        const engine::Vec2 step(kMoveDistance, 0.0f);
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(kMoveSeconds, step), engine::MoveBy::create(kMoveSeconds, -step), nullptr)));
        holder->addChild(sprite);
    }
    return holder;
}

} // namespace spritebench
