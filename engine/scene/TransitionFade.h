#pragma once
// TransitionFade: a scene change that fades the screen to one colour and back.

#include "engine/foundation/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

/// For the first half of the duration a full-window layer of the colour fades in over the
/// outgoing scene; at the midpoint the outgoing scene is hidden and the incoming one shown; for
/// the second half the colour fades out over the incoming scene. Input is off throughout.
class TransitionFade : public TransitionScene {
public:
    /// The tag of the colour layer, a child of the transition while it runs.
    static constexpr int kFadeLayerTag = static_cast<int>(0xFADEFADEu);

    /// A fade of `durationSeconds` in all to `incoming` through `color`; autoreleased, null
    /// when it cannot be made.
    static TransitionFade* create(float durationSeconds, Scene* incoming, const Color3B& color);

    /// Adds the colour layer (transparent at first), hides the incoming scene and starts the
    /// fade.
    void onEnter() override;
    /// Removes the colour layer, stopping its fade when the fade is cut short.
    void onExit() override;

protected:
    TransitionFade() = default;

private:
    // Its alpha stays 0: the layer starts transparent and its opacity is animated.
    Color4B color_;
};

} // namespace engine
