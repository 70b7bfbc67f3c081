#pragma once
// LayerGradient: a layer filled with a two-colour gradient along a direction.

#include "engine/foundation/Color.h"
#include "engine/foundation/Vec2.h"
#include "engine/scene/LayerColor.h"

#include <cstdint>
#include <string>

namespace engine {

/// The start colour is the node's own colour (`setColor`); the end colour is held here. Each
/// end has its own opacity, both scaled by the node's displayed opacity. The vector points from
/// the start colour towards the end colour: with the default (0, -1) the start colour is at the
/// top. Interpolation is compressed, so both colours appear unmixed at the extreme corners
/// whatever the direction.
class LayerGradient : public LayerColor {
public:
    /// Opaque black to opaque black at the window's size; autoreleased, null when it cannot be
    /// made.
    static LayerGradient* create();

    /// "<LayerGradient | Tag = %d>".
    std::string getDescription() const override;
    /// Opaque black to opaque black.
    bool init() override;
    /// With the vector (0, -1).
    bool initWithColor(const Color4B& start, const Color4B& end);
    /// The start's alpha and the end's alpha become the two end opacities; the node itself
    /// becomes opaque with the start's colour, at the window's size. Always true.
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& along);

    void setStartColor(const Color3B& color) { setColor(color); }
    void setEndColor(const Color3B& color);
    /// Need not be normalized; (0, 0) draws the start colour alone, at the displayed opacity.
    void setVector(const Vec2& along);

protected:
    LayerGradient() = default;

    void updateColor() override;

private:
    Color3B endColor_ = Color3B::BLACK;
    std::uint8_t startOpacity_ = 255;
    std::uint8_t endOpacity_ = 255;
    Vec2 alongVector_{0.0f, -1.0f};
    // Stretches the vector so that the corners span the whole colour range for any direction.
    bool compressedInterpolation_ = true;
};

} // namespace engine
