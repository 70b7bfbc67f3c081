#include "engine/scene/TransitionFade.h"

#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/scene/LayerColor.h"

#include <new>

namespace engine {

namespace {

// Above anything a subclass or a caller might add to the transition itself.
constexpr int kFadeLayerLocalZOrder = 2;

} // namespace

TransitionFade* TransitionFade::create(float durationSeconds, Scene* incoming, const Color3B& color) {
    auto* transition = new (std::nothrow) TransitionFade();
    if (transition == nullptr || !transition->initWithDuration(durationSeconds, incoming)) {
        delete transition;
        return nullptr;
    }
    transition->color_ = Color4B(color.r, color.g, color.b, 0);
    transition->autorelease();
    return transition;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();

    LayerColor* layer = LayerColor::create(color_);
    getIncomingScene()->setVisible(false);
    addChild(layer, kFadeLayerLocalZOrder, kFadeLayerTag);

    const float halfSeconds = getDurationSeconds() / 2;
    // The callbacks may hold this scene: the layer runs the sequence only while it is on stage,
    // and it is on stage only as this transition's child.
    layer->runAction(Sequence::create(FadeIn::create(halfSeconds),
                                      CallFunc::create([this] { showIncomingHideOutgoing(); }),
                                      FadeOut::create(halfSeconds),
                                      CallFunc::create([this] { finish(); })));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    // Cleaned up as it goes: cut short (the director ending mid-fade), its sequence would keep
    // it and the action manager holding each other for good.
    removeChildByTag(kFadeLayerTag, true);
}

} // namespace engine
