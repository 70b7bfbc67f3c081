// A clipping layout in the whole program's stack, headless: a touch-enabled panel inside it runs
// past its right edge; the frame shows the panel only inside the layout, and a click on the
// hidden part (inside the panel's own rectangle) is not the panel's, while a click on the shown
// part is. Mouse events are injected in window pixels.

#include "engine/foundation/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "host/window/AppHost.h"
#include "host/window/DeviceSettings.h"
#include "tests/engine/ui/FrameFolder.h"
#include "tests/support/PinnedGLDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::Widget;

// Half the design size: one window pixel is two design points.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr float kPointsPerPixel = 2.0f;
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
    /// The game's surface: stencil clipping needs the stencil buffer.
    void initGLContextAttrs() override {
        engine::GLContextAttrs attrs;
        attrs.redBits = 8;
        attrs.greenBits = 8;
        attrs.blueBits = 8;
        attrs.alphaBits = 8;
        attrs.depthBits = 24;
        attrs.stencilBits = 8;
        engine::GLView::setGLContextAttrs(attrs);
    }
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

class LayoutWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::deviceSettings().windowWidthPixels = kWindowWidth;
        host::deviceSettings().windowHeightPixels = kWindowHeight;
        host::deviceSettings().idiom = host::DeviceIdiom::PHONE;
        host::deviceSettings().screenScale = 1.0f;
        engine::Device::resetCachedDPI();
        host::AppHostOptions options;
        options.visible = false;
        options.virtualClock = true;
        appHost = host::AppHost::create(application, options);
        ASSERT_NE(appHost, nullptr) << "no headless OpenGL ES context";
        testsupport::pinLoadedGLDriver();
        appHost->launch();
        appHost->stepRefreshes(1);
    }

    void TearDown() override {
        appHost.reset();
        engine::GLView::setGLContextAttrs(savedAttrs);
        host::deviceSettings() = saved;
        engine::Device::resetCachedDPI();
    }

    /// A click (down, up) at a design point.
    void click(Vec2 point) {
        const int x = static_cast<int>(point.x / kPointsPerPixel);
        const int y = kWindowHeight - static_cast<int>(point.y / kPointsPerPixel);
        appHost->injector().mouseDown(x, y);
        appHost->stepRefreshes(1);
        appHost->injector().mouseUp(x, y);
        appHost->stepRefreshes(1);
    }

    static Color3B colourAt(const host::FramePixels& frame, Vec2 point) {
        const int x = static_cast<int>(point.x / kPointsPerPixel);
        const int y = kWindowHeight - 1 - static_cast<int>(point.y / kPointsPerPixel);
        const std::uint8_t* p = frame.at(x, y);
        return Color3B(p[0], p[1], p[2]);
    }

    const host::DeviceSettings saved = host::deviceSettings();
    const engine::GLContextAttrs savedAttrs = engine::GLView::getGLContextAttrs();
    ClippedPanelApplication application;
    std::unique_ptr<host::AppHost> appHost;
};

TEST_F(LayoutWindowTest, PanelInAClippingLayoutIsNeitherDrawnNorHitOutsideIt) {
    appHost->captureNextFrame();
    appHost->stepRefreshes(1);
    host::FramePixels frame;
    ASSERT_TRUE(appHost->takeCapturedFrame(frame));
    EXPECT_TRUE(host::writeFramePNG(frame, uitest::framePath("layout-window-clipped-panel.png")));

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
