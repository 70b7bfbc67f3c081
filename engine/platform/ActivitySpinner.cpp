#include "engine/platform/ActivitySpinner.h"

#include "engine/scene/Sprite.h"

#include <cmath>
#include <new>

namespace engine {

namespace {
// Spoke geometry as fractions of the side: each runs from the inner to the outer radius.
constexpr float kInnerRadius = 0.22f;
constexpr float kOuterRadius = 0.48f;
constexpr float kSpokeWidth = 0.1f;
// The leading spoke is opaque; each one behind it is this much fainter.
constexpr int kOpacityStep = 16;
constexpr float kDegreesToRadians = 0.017453292f;
} // namespace

ActivitySpinner* ActivitySpinner::create(float side) {
    auto* spinner = new (std::nothrow) ActivitySpinner();
    if (spinner == nullptr || !spinner->initWithSide(side)) {
        delete spinner;
        return nullptr;
    }
    spinner->autorelease();
    return spinner;
}

bool ActivitySpinner::initWithSide(float side) {
    setContentSize(Size(side, side));
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    const float middleRadius = side * (kInnerRadius + kOuterRadius) / 2;
    const Vec2 centre(side / 2, side / 2);
    // Spoke i trails the leading one by i steps, counter-clockwise, and is fainter.
    for (int i = 0; i < kSpokes; ++i) {
        Sprite* spoke = Sprite::create();
        if (spoke == nullptr) {
            return false;
        }
        const float degrees = -360.0f * static_cast<float>(i) / kSpokes;
        const float radians = degrees * kDegreesToRadians;
        spoke->setTextureRect(Rect(0, 0, side * kSpokeWidth, side * (kOuterRadius - kInnerRadius)));
        spoke->setPosition(centre + Vec2(std::sin(radians), std::cos(radians)) * middleRadius);
        spoke->setRotation(degrees);
        spoke->setOpacity(static_cast<std::uint8_t>(255 - i * kOpacityStep));
        addChild(spoke);
    }
    return true;
}

void ActivitySpinner::advance(float deltaSeconds) {
    turnFraction_ = std::fmod(turnFraction_ + deltaSeconds * kTurnsPerSecond, 1.0);
    setRotation(360.0f * static_cast<float>(getLeadingSpoke()) / kSpokes);
}

int ActivitySpinner::getLeadingSpoke() const {
    return static_cast<int>(turnFraction_ * kSpokes) % kSpokes;
}

} // namespace engine
