// The scroll view in the whole program's stack, headless: a strip of coloured tiles behind a
// clipped view, dragged and released by mouse events injected in window pixels, with frames
// captured before, during the glide and after the return. Kept in a program of its own: the
// window brings its own GL context, which must not share a process with the GL tests' one.

#include "engine/foundation/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/headless/HalfSizeWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::extension::ScrollView;

using windowtest::kPointsPerPixel;
using windowtest::kWindowHeight;

// The view, in design points, and the strip behind it: 16 tiles of 100 points, so the
// container's minimum offset is -600 and its lower inset -800.
const Rect kViewRect(140, 280, 1000, 400);
constexpr int kTileCount = 16;
constexpr float kTileWidth = 100.0f;
const Color3B kBackground(40, 40, 40);

/// Tile colours around the hue circle, none of them the background's grey.
Color3B tileColour(int index) {
    static const Color3B kPalette[] = {{230, 60, 60}, {230, 160, 40}, {220, 220, 50}, {90, 210, 60},
                                       {40, 200, 170}, {50, 120, 230}, {140, 80, 230}, {230, 70, 180}};
    return kPalette[index % 8];
}

/// A grey screen with the scroll view over the strip of tiles.
engine::Scene* buildTileStrip(ScrollView** viewOut) {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create();
    background->initWithColor(engine::Color4B(kBackground.r, kBackground.g, kBackground.b, 255));
    scene->addChild(background);

    ScrollView* view = ScrollView::create();
    view->setViewSize(kViewRect.size);
    view->setContentSize(Size(kTileCount * kTileWidth, kViewRect.size.height));
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setPosition(kViewRect.origin);
    for (int i = 0; i < kTileCount; ++i) {
        engine::Sprite* tile = engine::Sprite::create();
        tile->setTextureRect(Rect(0, 0, kTileWidth - 4, kViewRect.size.height - 20));
        tile->setColor(tileColour(i));
        tile->setAnchorPoint(Vec2::ZERO);
        tile->setPosition(Vec2(i * kTileWidth + 2, 10));
        view->addChild(tile);
    }
    scene->addChild(view);
    *viewOut = view;
    return scene;
}

/// Runs the tile strip at the game's design size and frame rate.
class TileStripApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(1280, 960, engine::ResolutionPolicy::FIXED_WIDTH);
        director->setAnimationInterval(1.0 / 60);
        director->runWithScene(buildTileStrip(&view));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    ScrollView* view = nullptr;
};

class ScrollViewWindowTest : public windowtest::HalfSizeWindowTest<TileStripApplication> {
protected:
    /// Captures a frame as the base does, and checks that it left the scissor test off.
    host::FramePixels captureFrame(const std::string& name) {
        const host::FramePixels frame = HalfSizeWindowTest::captureFrame(name);
        EXPECT_FALSE(engine::Director::getInstance()->getOpenGLView()->isScissorEnabled()) << name;
        return frame;
    }

    /// Window pixels outside the view's rectangle that show anything but the background.
    static int strayPixels(const host::FramePixels& frame) {
        const int left = static_cast<int>(kViewRect.getMinX() / kPointsPerPixel);
        const int right = static_cast<int>(kViewRect.getMaxX() / kPointsPerPixel);
        const int top = kWindowHeight - static_cast<int>(kViewRect.getMaxY() / kPointsPerPixel);
        const int bottom = kWindowHeight - static_cast<int>(kViewRect.getMinY() / kPointsPerPixel);
        int stray = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (x >= left && x < right && y >= top && y < bottom) {
                    continue;
                }
                const std::uint8_t* p = frame.at(x, y);
                if (std::abs(p[0] - kBackground.r) > 2 || std::abs(p[1] - kBackground.g) > 2 ||
                    std::abs(p[2] - kBackground.b) > 2) {
                    ++stray;
                }
            }
        }
        return stray;
    }
};

TEST_F(ScrollViewWindowTest, DraggedStripGlidesPastItsEndAndSlidesBackClippedToTheView) {
    ScrollView* view = application.view;
    ASSERT_NE(view, nullptr);
    // A point 50 design points into the view, from its left edge.
    const Vec2 probe(kViewRect.getMinX() + 50, kViewRect.getMidY());

    const host::FramePixels before = captureFrame("scroll-view-before.png");
    EXPECT_EQ(strayPixels(before), 0);
    EXPECT_EQ(colourAt(before, probe), tileColour(0));

    // A drag leftwards in steps of 30 window pixels (60 points): the first step only starts the
    // drag, the next four move the strip to -240, and the finger lifts where it last moved.
    int x = 320;
    appHost->injector().mouseDown(x, 240);
    appHost->stepRefreshes(1);
    for (int step = 0; step < 5; ++step) {
        x -= 30;
        appHost->injector().mouseMove(x, 240);
        appHost->stepRefreshes(1);
    }
    // Within the rounding of the touch conversion through the projection.
    EXPECT_NEAR(view->getContentOffset().x, -240, 1);
    appHost->injector().mouseUp(x, 240);
    appHost->stepRefreshes(6);

    const host::FramePixels during = captureFrame("scroll-view-gliding.png");
    const float gliding = view->getContentOffset().x;
    EXPECT_LT(gliding, -400);
    EXPECT_GT(gliding, -800);
    EXPECT_EQ(strayPixels(during), 0);
    EXPECT_NE(colourAt(during, probe), tileColour(0));

    // Past the lower inset (-800) the glide stops and the strip slides back to -600.
    appHost->stepRefreshes(60);
    const host::FramePixels after = captureFrame("scroll-view-returned.png");
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -600);
    EXPECT_EQ(strayPixels(after), 0);
    // Tile 6 now starts at the view's left edge.
    EXPECT_EQ(colourAt(after, probe), tileColour(6));
}

} // namespace
