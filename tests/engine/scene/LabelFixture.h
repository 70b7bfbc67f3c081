#pragma once
// Helpers of the label tests: a scene drawn at one point per pixel, the box a label covers in
// the frame, and where "ink" (pixels of a chosen kind) landed.

#include "engine/foundation/AutoreleasePool.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>

namespace labeltest {

using spritetest::Rgba;

// TrueType fonts Debian ships: Latin (fonts-dejavu-core), Korean (fonts-nanum), Japanese
// (fonts-ipafont-gothic).
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNanumGothic = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
constexpr const char* kIPAGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

constexpr const char* kKoreanText = "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4";  // 한국어
constexpr const char* kJapaneseText = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語

/// Frame pixels (from the bottom left) that a predicate picks, and the box around them.
struct Ink {
    int count = 0;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
};

using InkTest = std::function<bool(const Rgba&)>;

/// Any pixel clearly brighter than the black background.
inline bool anyInk(const Rgba& c) { return std::max({c.r, c.g, c.b}) > 96; }
/// White text: all channels bright.
inline bool whiteInk(const Rgba& c) { return c.r > 160 && c.g > 160 && c.b > 160; }
inline bool redInk(const Rgba& c) { return c.r > 128 && c.g < 80 && c.b < 80; }
inline bool greenInk(const Rgba& c) { return c.g > 128 && c.r < 80 && c.b < 80; }
inline bool blueInk(const Rgba& c) { return c.b > 128 && c.r < 80 && c.g < 80; }

/// A rectangle of whole pixels, inclusive.
struct PixelBox {
    int minX, minY, maxX, maxY;
    bool contains(int x, int y, int margin = 0) const {
        return x >= minX - margin && x <= maxX + margin && y >= minY - margin && y <= maxY + margin;
    }
};

class LabelGLTest : public spritetest::SpriteGLTest {
protected:
    void SetUp() override {
        SpriteGLTest::SetUp();
        scene = engine::Scene::create();
    }

    void TearDown() override {
        // Labels a test made but did not show go first: the director's end shuts the font
        // library down under any font still alive.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        SpriteGLTest::TearDown();
    }

    /// Puts the label on the scene with its centre at `centre` (points = pixels).
    engine::Label* show(engine::Label* label, engine::Vec2 centre = engine::Vec2(128, 96)) {
        EXPECT_NE(label, nullptr);
        if (label != nullptr) {
            label->setPosition(centre);
            scene->addChild(label);
        }
        return label;
    }

    host::FramePixels frame() { return drawFrame(scene); }

    /// The pixels the label's bounding box covers (the scene sits at the origin).
    static PixelBox boxOf(const engine::Label* label) {
        const engine::Rect box = label->getBoundingBox();
        return PixelBox{static_cast<int>(std::floor(box.getMinX())), static_cast<int>(std::floor(box.getMinY())),
                        static_cast<int>(std::ceil(box.getMaxX())) - 1, static_cast<int>(std::ceil(box.getMaxY())) - 1};
    }

    /// The ink inside `area` (the whole frame when null).
    static Ink inkIn(const host::FramePixels& pixels, const InkTest& isInk, const PixelBox* area = nullptr) {
        Ink ink;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                if ((area != nullptr && !area->contains(x, y)) || !isInk(pixelAt(pixels, x, y))) {
                    continue;
                }
                ++ink.count;
                ink.minX = std::min(ink.minX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxX = std::max(ink.maxX, x);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
        return ink;
    }

    /// Ink pixels outside the box grown by `margin` pixels (anti-aliased edges).
    static int inkOutside(const host::FramePixels& pixels, const PixelBox& box, const InkTest& isInk = anyInk,
                          int margin = 1) {
        int outside = 0;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                if (!box.contains(x, y, margin) && isInk(pixelAt(pixels, x, y))) {
                    ++outside;
                }
            }
        }
        return outside;
    }

    /// The label's text shows: ink inside its box and none outside it.
    ::testing::AssertionResult inkOnlyInBox(const host::FramePixels& pixels, const engine::Label* label,
                                            int minimumInk = 20) {
        const PixelBox box = boxOf(label);
        const Ink inside = inkIn(pixels, anyInk, &box);
        const int outside = inkOutside(pixels, box);
        if (inside.count >= minimumInk && outside == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << inside.count << " ink pixels in the box (" << box.minX << ", "
                                             << box.minY << ")-(" << box.maxX << ", " << box.maxY << "), "
                                             << outside << " outside it";
    }

    engine::Scene* scene = nullptr;
};

} // namespace labeltest
