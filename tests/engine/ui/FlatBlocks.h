#pragma once
// Flat blocks of colour drawn into the GL tests' frames, and counting a colour's pixels inside
// and outside a rectangle of the frame read back.

#include "engine/scene/Sprite.h"
#include "host/gl/FrameCapture.h"
#include "tests/engine/scene/SpriteFixture.h"

namespace uitest {

/// A flat sprite of `colour` covering `rect` of its parent's space.
inline engine::Sprite* flatBlock(const engine::Rect& rect, const engine::Color3B& colour) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTextureRect(engine::Rect(engine::Vec2::ZERO, rect.size));
    sprite->setColor(colour);
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setPosition(rect.origin);
    return sprite;
}

/// Pixels of `colour` (within the usual tolerance) inside and outside `rect`, in points from the
/// bottom left at one point per pixel.
inline void countColour(const host::FramePixels& frame, spritetest::Rgba colour, const engine::Rect& rect,
                        int* inside, int* outside) {
    *inside = 0;
    *outside = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const std::uint8_t* p = frame.at(x, frame.height - 1 - y);
            if (!spritetest::colourNear(spritetest::Rgba{p[0], p[1], p[2], p[3]}, colour)) {
                continue;
            }
            const bool in = x >= rect.getMinX() && x < rect.getMaxX() && y >= rect.getMinY() && y < rect.getMaxY();
            ++(in ? *inside : *outside);
        }
    }
}

} // namespace uitest
