#pragma once
// The scenes the widget benchmarks draw, built by the functions a test also uses to check that
// each pair draws alike: sprites of one texture inside a scroll view or a plain layer, and
// nine-slice boxes beside the plain sprites their slices amount to.

#include "engine/rendering/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <vector>

namespace widgetbench {

/// Where a grid of `count` cells puts cell `index` inside `area` (its centre, points).
inline engine::Vec2 gridCell(int index, int count, const engine::Size& area) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count) * area.width / area.height)));
    const int rows = (count + columns - 1) / columns;
    return engine::Vec2(area.width * (static_cast<float>(index % columns) + 0.5f) / columns,
                        area.height * (static_cast<float>(index / columns) + 0.5f) / rows);
}

enum class SpriteHolder { PlainLayer, ScrollView };

/// `count` sprites of the texture on a grid over `area`, inside a plain layer or a scroll view
/// whose window is the whole area (so every sprite is drawn either way).
inline engine::Scene* buildSpriteScene(engine::Texture2D* texture, int count, SpriteHolder holder,
                                       const engine::Size& area) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* parent = nullptr;
    if (holder == SpriteHolder::ScrollView) {
        engine::extension::ScrollView* view = engine::extension::ScrollView::create();
        view->setViewSize(area);
        view->setContentSize(engine::Size(area.width * 2, area.height));
        parent = view;
    } else {
        parent = engine::Layer::create();
    }
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(gridCell(i, count, area));
        parent->addChild(sprite);
    }
    scene->addChild(parent);
    return scene;
}

/// The two sizes the boxes switch between, frame after frame (points).
constexpr float kBoxSmall = 36.0f;
constexpr float kBoxLarge = 44.0f;

/// `count` nine-slice boxes of the whole texture (cut in thirds) on a grid over `area`; they
/// are returned so that a frame can resize them.
inline engine::Scene* buildNineSliceScene(engine::Texture2D* texture, int count, const engine::Size& area,
                                          std::vector<engine::ui::Scale9Sprite*>* boxes) {
    engine::Scene* scene = engine::Scene::create();
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
    for (int i = 0; i < count; ++i) {
        engine::ui::Scale9Sprite* box = engine::ui::Scale9Sprite::create();
        box->initWithSpriteFrame(frame);
        box->setContentSize(engine::Size(kBoxSmall, kBoxSmall));
        box->setPosition(gridCell(i, count, area));
        scene->addChild(box);
        boxes->push_back(box);
    }
    return scene;
}

/// The plain counterpart of the boxes: for each box, nine sprites of the texture's thirds laid
/// out as the slices of a box between the two sizes, so both scenes cover about the same
/// pixels with the same number of quads.
inline engine::Scene* buildSliceSpriteScene(engine::Texture2D* texture, int boxCount, const engine::Size& area) {
    engine::Scene* scene = engine::Scene::create();
    const engine::Size third = texture->getContentSize() / 3;
    const float side = (kBoxSmall + kBoxLarge) / 2;
    const float scale = side / texture->getContentSize().width;
    for (int i = 0; i < boxCount; ++i) {
        const engine::Vec2 centre = gridCell(i, boxCount, area);
        for (int slice = 0; slice < 9; ++slice) {
            const int column = slice % 3;
            const int row = slice / 3;
            engine::Sprite* sprite = engine::Sprite::createWithTexture(
                texture, engine::Rect(column * third.width, row * third.height, third.width, third.height));
            sprite->setScale(scale);
            sprite->setPosition(centre + engine::Vec2((column - 1) * side / 3, (1 - row) * side / 3));
            scene->addChild(sprite);
        }
    }
    return scene;
}

/// Every box takes the other size: the next draw lays its slices out again.
inline void resizeBoxes(const std::vector<engine::ui::Scale9Sprite*>& boxes, int frame) {
    const float side = frame % 2 == 0 ? kBoxLarge : kBoxSmall;
    for (engine::ui::Scale9Sprite* box : boxes) {
        box->setContentSize(engine::Size(side, side));
    }
}

} // namespace widgetbench
