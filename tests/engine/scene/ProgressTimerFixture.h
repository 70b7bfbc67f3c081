#pragma once
// Helpers of the progress timer tests: a timer over a sprite of the quadrant picture drawn at one
// texel per pixel, and a check that the frame shows the picture exactly where a given part of
// the sprite's unit square is meant to be shown, and black elsewhere.

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace progresstest {

using spritetest::Rgba;

/// The sprite's side in pixels, and where the timer's centre stands (its anchor is the middle),
/// so the sprite covers x and y from 64 to 128.
constexpr int kSide = 64;
constexpr int kCentreX = 96;
constexpr int kCentreY = 96;
constexpr int kLeft = kCentreX - kSide / 2;
constexpr int kBottom = kCentreY - kSide / 2;

/// Whether the point (u, v) of the sprite's unit square is meant to be shown.
using ShownPart = std::function<bool(float u, float v)>;

/// The quadrant picture's colour at (u, v), v counted upwards.
inline Rgba pictureAt(float u, float v) {
    if (v >= 0.5f) {
        return u < 0.5f ? spritetest::kRed : spritetest::kGreen;
    }
    return u < 0.5f ? spritetest::kBlue : spritetest::kWhite;
}

class ProgressTimerGLTest : public spritetest::SpriteGLTest {
protected:
    /// A sprite of the kSide x kSide quadrant picture; autoreleased.
    static engine::Sprite* quadrantSprite() {
        return engine::Sprite::createWithTexture(makeTexture(kSide, kSide, spritetest::quadrants(kSide)));
    }

    /// A timer of the given type over `sprite`, standing at the centre.
    static engine::ProgressTimer* timerOver(engine::Sprite* sprite, engine::ProgressTimer::Type type) {
        engine::ProgressTimer* timer = engine::ProgressTimer::create(sprite);
        timer->setType(type);
        timer->setPosition(kCentreX, kCentreY);
        return timer;
    }

    /// One frame of a new scene holding only `node`.
    host::FramePixels drawAlone(engine::Node* node) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        return drawFrame(scene);
    }

    /// Samples a grid of pixels across the sprite. A pixel whose surroundings (1.5 pixels each
    /// way) lie wholly inside the shown part must show the picture, one wholly outside it must be
    /// black; pixels on the boundary are not judged.
    static ::testing::AssertionResult showsOnly(const host::FramePixels& frame, const ShownPart& shown) {
        constexpr float margin = 1.5f / kSide;
        std::ostringstream failures;
        int failed = 0;
        for (int py = 2; py < kSide; py += 4) {
            for (int px = 2; px < kSide; px += 4) {
                const float u = (px + 0.5f) / kSide;
                const float v = (py + 0.5f) / kSide;
                int inside = 0;
                for (const float du : {-margin, margin}) {
                    for (const float dv : {-margin, margin}) {
                        inside += shown(u + du, v + dv) ? 1 : 0;
                    }
                }
                if (inside != 0 && inside != 4) {
                    continue;
                }
                const Rgba expected = inside == 4 ? pictureAt(u, v) : spritetest::kBlack;
                const Rgba actual = pixelAt(frame, kLeft + px, kBottom + py);
                if (!spritetest::colourNear(actual, expected)) {
                    if (++failed <= 5) {
                        failures << " (" << px << ", " << py << ") is (" << int(actual.r) << ", " << int(actual.g)
                                 << ", " << int(actual.b) << ")" << (inside == 4 ? " not the picture;" : " not black;");
                    }
                }
            }
        }
        if (failed == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << failed << " sprite pixels wrong:" << failures.str();
    }
};

} // namespace progresstest
