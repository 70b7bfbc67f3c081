#pragma once
// LayerColor: a layer that fills its content rectangle with one blended colour.

#include "engine/foundation/BlendFunc.h"
#include "engine/foundation/Color.h"
#include "engine/foundation/Vec2.h"
#include "engine/foundation/Vec3.h"
#include "engine/rendering/CustomCommand.h"
#include "engine/scene/BlendProtocol.h"
#include "engine/scene/Layer.h"

#include <cstdint>
#include <string>

namespace engine {

/// The colour is the node's colour and opacity (`setColor`, `setOpacity`), drawn with straight
/// alpha (source alpha, one minus source alpha) by default. The rectangle is the content size
/// from the node's origin, whatever the anchor point.
class LayerColor : public Layer, public BlendProtocol {
public:
    /// Transparent black at the window's size; autoreleased, null when it cannot be made.
    static LayerColor* create();
    /// The colour at the window's size; autoreleased, null when it cannot be made.
    static LayerColor* create(const Color4B& color);

    /// "<LayerColor | Tag = %d>".
    std::string getDescription() const override;
    /// `initWithColor` with transparent black.
    bool init() override;
    /// Sets the colour, the opacity, the size in points, straight-alpha blending and the
    /// program. Always true.
    bool initWithColor(const Color4B& color, float width, float height);
    /// At the director's window size.
    bool initWithColor(const Color4B& color);

    /// Also moves the rectangle's corners.
    void setContentSize(const Size& size) override;
    /// Queues one custom command; the corners are transformed here, on the CPU, because the
    /// program has no model-view stage.
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

    const BlendFunc& getBlendFunc() const override { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blendFunc) override { blendFunc_ = blendFunc; }

protected:
    LayerColor() = default;

    /// Every corner takes the displayed colour and opacity.
    void updateColor() override;

    // Corners in the order lower-left, lower-right, upper-left, upper-right (a triangle strip).
    static constexpr int kCorners = 4;
    Vec2 squareVertices_[kCorners];
    Color4F squareColors_[kCorners];

private:
    void onDraw(const Mat4& transform, std::uint32_t flags);

    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    CustomCommand customCommand_;
    // The corners in model-view space, written by `draw` for the command that runs later.
    Vec3 noMVPVertices_[kCorners];
};

} // namespace engine
