// A clipping layout in the whole program's stack, headless: a touch-enabled panel inside it runs
// past its right edge; the frame shows the panel only inside the layout, and a click on the
// hidden part (inside the panel's own rectangle) is not the panel's, while a click on the shown
// part is. Mouse events are injected in window pixels.

#include "engine/foundation/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/headless/HalfSizeWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::Widget;

const Color3B kBackground(40, 40, 40);
const Color3B kLayoutColour(30, 60, 140);
const Color3B kPanelColour(240, 150, 30);
// Design points: the layout, and the panel inside it, which runs 200 points past its right edge.
const Rect kLayoutRect(340, 280, 600, 400);
const Rect kPanelRect(740, 380, 400, 200);

Layout* colouredLayout(const Rect& rect, const Color3B& colour) {
    Layout* layout = Layout::create();
    layout->setContentSize(rect.size);
    layout->setPosition(rect.origin);
    layout->setBackgroundColor(colour);
    layout->setBackgroundColorType(Layout::BackGroundColorType::SOLID);
    return layout;
}

class ClippedPanelApplication : public engine::Application {
public:
    /// The game's surface (RGBA 8888, depth 24): stencil clipping needs its 8-bit stencil.
    void initGLContextAttrs() override { engine::GLView::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8}); }
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(1280, 960, engine::ResolutionPolicy::FIXED_WIDTH);
        director->setAnimationInterval(1.0 / 60);
        engine::Scene* scene = engine::Scene::create();
        engine::LayerColor* background = engine::LayerColor::create();
        background->initWithColor(engine::Color4B(kBackground.r, kBackground.g, kBackground.b, 255));
        scene->addChild(background);

        Layout* clipping = colouredLayout(kLayoutRect, kLayoutColour);
        clipping->setClippingEnabled(true);
        Layout* panel = colouredLayout(Rect(kPanelRect.origin - kLayoutRect.origin, kPanelRect.size), kPanelColour);
        panel->setTouchEnabled(true);
        panel->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            events.push_back(static_cast<int>(type));
        });
        clipping->addChild(panel);
        scene->addChild(clipping);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    std::vector<int> events;
};

class LayoutWindowTest : public windowtest::HalfSizeWindowTest<ClippedPanelApplication> {
protected:
    /// A click (down, up) at a design point.
    void click(Vec2 point) {
        const int x = static_cast<int>(point.x / windowtest::kPointsPerPixel);
        const int y = windowtest::kWindowHeight - static_cast<int>(point.y / windowtest::kPointsPerPixel);
        appHost->injector().mouseDown(x, y);
        appHost->stepRefreshes(1);
        appHost->injector().mouseUp(x, y);
        appHost->stepRefreshes(1);
    }
};

TEST_F(LayoutWindowTest, PanelInAClippingLayoutIsNeitherDrawnNorHitOutsideIt) {
    const host::FramePixels frame = captureFrame("layout-window-clipped-panel.png");

    const Vec2 shown(840, 480);   // the panel, inside the layout
    const Vec2 hidden(1040, 480);  // the panel's own rectangle, outside the layout
    EXPECT_EQ(colourAt(frame, shown), kPanelColour);
    EXPECT_EQ(colourAt(frame, hidden), kBackground);
    EXPECT_EQ(colourAt(frame, Vec2(500, 400)), kLayoutColour);

    click(hidden);
    EXPECT_TRUE(application.events.empty());
    click(shown);
    EXPECT_EQ(application.events, (std::vector<int>{static_cast<int>(Widget::TouchEventType::BEGAN),
                                                    static_cast<int>(Widget::TouchEventType::ENDED)}));
}

} // namespace
