#pragma once
// The scenes and layouts the layout benchmarks measure, built by the functions a test also uses
// to check them: sprites of one texture inside a layout clipping by scissor, by stencil or not
// at all; a row of widgets; a relative layout whose siblings chain in reverse order.

#include "bench/WidgetScenes.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"

#include <string>

namespace layoutbench {

enum class Clipping { None, Scissor, Stencil };

/// `count` sprites of the texture on a grid over `area`, inside a layout covering the area
/// (so every sprite is drawn whatever the clipping).
inline engine::Scene* buildClippedSpriteScene(engine::Texture2D* texture, int count, Clipping clipping,
                                              const engine::Size& area) {
    engine::ui::Layout* layout = engine::ui::Layout::create();
    layout->setContentSize(area);
    if (clipping != Clipping::None) {
        layout->setClippingType(clipping == Clipping::Scissor ? engine::ui::Layout::ClippingType::SCISSOR
                                                              : engine::ui::Layout::ClippingType::STENCIL);
        layout->setClippingEnabled(true);
    }
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(widgetbench::gridCell(i, count, area));
        layout->addChild(sprite);
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layout);
    return scene;
}

/// A row of `count` 4 x 4 widgets with a margin of 1 on each side; arranged by the first
/// `forceDoLayout`.
inline engine::ui::Layout* buildRow(int count) {
    engine::ui::Layout* row = engine::ui::Layout::create();
    row->setLayoutType(engine::ui::Layout::Type::HORIZONTAL);
    row->setContentSize(engine::Size(static_cast<float>(count) * 6, 10));
    for (int i = 0; i < count; ++i) {
        engine::ui::Widget* widget = engine::ui::Widget::create();
        widget->setContentSize(engine::Size(4, 4));
        row->addChild(widget);
        widget->getLayoutParameter()->setMargin(engine::ui::Margin(1, 1, 1, 1));
    }
    return row;
}

/// A relative layout of `count` 4 x 4 widgets, widget i right of widget i - 1 and widget 0 at
/// the top left, listed last link first: each pass of an arrangement places one more link.
inline engine::ui::Layout* buildReverseChain(int count) {
    using Align = engine::ui::RelativeLayoutParameter::RelativeAlign;
    engine::ui::Layout* layout = engine::ui::Layout::create();
    layout->setLayoutType(engine::ui::Layout::Type::RELATIVE);
    layout->setContentSize(engine::Size(static_cast<float>(count) * 4, 10));
    for (int i = count - 1; i >= 0; --i) {
        engine::ui::Widget* widget = engine::ui::Widget::create();
        widget->setContentSize(engine::Size(4, 4));
        widget->setAnchorPoint(engine::Vec2::ZERO);
        layout->addChild(widget);
        auto* parameter = static_cast<engine::ui::RelativeLayoutParameter*>(widget->getLayoutParameter());
        parameter->setOwnName(std::to_string(i));
        parameter->setAlign(i == 0 ? Align::PARENT_TOP_LEFT : Align::RIGHT_OF_CENTERED);
        parameter->setTargetName(i == 0 ? "" : std::to_string(i - 1));
    }
    return layout;
}

} // namespace layoutbench
