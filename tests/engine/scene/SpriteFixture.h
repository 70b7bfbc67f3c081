#pragma once
// Helpers of the sprite tests: a fresh director drawing into the test's GL context at one point
// per pixel, textures made from pixels, a PNG file of four coloured quadrants, and reading a
// frame's pixels from the bottom left.

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/FrameClock.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Scene.h"
#include "tests/engine/rendering/RendererFixture.h"
#include "tests/support/GLTest.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace spritetest {

using Pixels = std::vector<std::uint8_t>;

/// One RGBA colour.
struct Rgba {
    std::uint8_t r, g, b, a;
};

/// width x height pixels of one colour, RGBA8888.
inline Pixels filled(int width, int height, Rgba colour) {
    Pixels pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    return pixels;
}

/// The side of the quadrant picture the drawing tests use.
constexpr int kQuadrantSide = 32;
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

/// A side x side picture, rows top-first: red top-left, green top-right, blue bottom-left, white
/// bottom-right, all opaque. Each flip moves a known colour into each corner.
inline Pixels quadrants(int side = kQuadrantSide) {
    Pixels pixels;
    const int half = side / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Rgba c = y < half ? (x < half ? kRed : kGreen) : (x < half ? kBlue : kWhite);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return pixels;
}

/// Writes RGBA pixels (rows top-first) as a PNG file in the folder; returns its path.
inline std::string writePng(const testsupport::TempDir& folder, const std::string& name, int width, int height,
                            const Pixels& pixels) {
    const std::string path = folder.file(name);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    EXPECT_NE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr), 0) << path;
    return path;
}

/// The shared context current and a fresh director drawing into it: design size = frame size,
/// so one point is one pixel from the bottom-left corner; a hand-stepped clock; black clear
/// colour. The director is purged after each test, taking its caches with it.
class SpriteGLTest : public testsupport::GLTest {
protected:
    static constexpr std::int64_t kFrameMicroseconds = 16667;

    void SetUp() override {
        GLTest::SetUp();
        director = engine::Director::getInstance();
        director->setFrameClock(&clock);
        engine::GLView* view = makeView();
        director->setOpenGLView(view);
        view->release();
        engine::gl::glClearColor(0, 0, 0, 1);
    }

    void TearDown() override {
        director->end();
        director->mainLoop();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    /// The window the director draws through; one reference for the caller.
    virtual engine::GLView* makeView() { return new renderertest::OffscreenView(); }

    /// A texture of the pixels (RGBA8888), with or without premultiplied alpha; autoreleased.
    static engine::Texture2D* makeTexture(int width, int height, const Pixels& pixels, bool premultiplied = false) {
        auto* image = new engine::Image();
        EXPECT_TRUE(image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height, 8,
                                           premultiplied));
        auto* texture = new engine::Texture2D();
        EXPECT_TRUE(texture->initWithImage(image, engine::PixelFormat::RGBA8888));
        image->release();
        texture->autorelease();
        return texture;
    }

    /// Runs one frame of the director (scheduler, walk, draw) showing `scene`, and reads it back.
    host::FramePixels drawFrame(engine::Scene* scene) {
        if (director->getRunningScene() != scene) {
            director->replaceScene(scene);
        }
        clock.advanceMicroseconds(kFrameMicroseconds);
        director->mainLoop();
        return readFrame();
    }

    /// The pixel at (x, y) counted from the bottom left, as points are.
    static Rgba pixelAt(const host::FramePixels& frame, int x, int y) {
        const std::uint8_t* p = frame.at(x, frame.height - 1 - y);
        return Rgba{p[0], p[1], p[2], p[3]};
    }

    engine::ManualFrameClock clock;
    engine::Director* director = nullptr;
};

/// Colours equal within `tolerance` per channel, alpha ignored (the frame's alpha depends on
/// the blend, not on what a person sees).
inline ::testing::AssertionResult colourNear(Rgba actual, Rgba expected, int tolerance = 2) {
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "colour (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << "), expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

} // namespace spritetest
