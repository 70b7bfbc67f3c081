/*
 * Computes a gradient layer's corner colours on top of LayerColor. updateColor first lets the base
 * fill the corners. Then, for a nonzero vector, it overwrites them with a blend of the end and
 * start colours, weighted by a parameter t for each corner. t comes from each corner's position
 * along the stretched direction.
 */
#include "engine/scene/LayerGradient.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/StringUtils.h"

#include <cmath>
#include <new>

namespace engine {

namespace {

// The half-diagonal of the unit square around the centre: the corners' gradient parameters
// are taken along it, so t runs from 0 to 1 across the rectangle.
constexpr float kHalfDiagonal = 1.4142135f;
// Twice the half-diagonal, so each t, which is the half-diagonal plus or minus the stretched
// components divided by this, stays between 0 and 1.
constexpr float kDiagonal = 2.828427f;

} // namespace

LayerGradient* LayerGradient::create() {
    auto* layer = new (std::nothrow) LayerGradient();
    if (layer != nullptr && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

std::string LayerGradient::getDescription() const {
    return StringUtils::format("<LayerGradient | Tag = %d>", tag_);
}

bool LayerGradient::init() {
    return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
    return initWithColor(start, end, Vec2(0.0f, -1.0f));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& along) {
    endColor_ = Color3B(end);
    endOpacity_ = end.a;
    startOpacity_ = start.a;
    alongVector_ = along;
    compressedInterpolation_ = true;
    // The end fields must be set before this call, because it runs the overriding updateColor. The
    // start alpha is replaced by 255 so the node is fully opaque, and the two stored opacities
    // carry the alpha.
    return LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255));
}

void LayerGradient::setEndColor(const Color3B& color) {
    endColor_ = color;
    updateColor();
}

void LayerGradient::setVector(const Vec2& along) {
    alongVector_ = along;
    updateColor();
}

void LayerGradient::updateColor() {
    LayerColor::updateColor();

    const float length = alongVector_.length();
    if (length == 0.0f) {
        return;
    }
    Vec2 u = alongVector_ / length;
    if (compressedInterpolation_) {
        // Divides by |x|+|y| and scales by the half-diagonal: (0,-1) becomes (0,-1.414), giving t
        // = 0 at both bottom corners and t = 1 at both top corners, so the start colour is at the
        // top.
        u = u * (1.0f / (std::fabs(u.x) + std::fabs(u.y))) * kHalfDiagonal;
    }

    const float opacity = displayedOpacity_ / 255.0f;
    const Color4F start(displayedColor_.r / 255.0f, displayedColor_.g / 255.0f, displayedColor_.b / 255.0f,
                        startOpacity_ * opacity / 255.0f);
    const Color4F end(endColor_.r / 255.0f, endColor_.g / 255.0f, endColor_.b / 255.0f,
                      endOpacity_ * opacity / 255.0f);
    // Lower-left, lower-right, upper-left, upper-right.
    const float t[kCorners] = {
        (kHalfDiagonal + u.x + u.y) / kDiagonal,
        (kHalfDiagonal - u.x + u.y) / kDiagonal,
        (kHalfDiagonal + u.x - u.y) / kDiagonal,
        (kHalfDiagonal - u.x - u.y) / kDiagonal,
    };
    for (int i = 0; i < kCorners; ++i) {
        // t = 1 gives the start colour and t = 0 the end colour, blended linearly between. Alpha
        // blends the two opacities, each already scaled by the displayed opacity.
        squareColors_[i] = Color4F(end.r + (start.r - end.r) * t[i], end.g + (start.g - end.g) * t[i],
                                   end.b + (start.b - end.b) * t[i], end.a + (start.a - end.a) * t[i]);
    }
}

} // namespace engine
