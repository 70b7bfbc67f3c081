// The web view in the whole program's stack, headless, on a 1024 x 768 window (0.8 pixels a
// design point): its panel laid exactly over the widget, gone while hidden, taking the clicks on
// it, and handing an http or https address to the browser opener. Frames are kept as PNG files
// under the test home's "frames/ui" folder.

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/platform/AlertView.h"
#include "engine/platform/WebPanel.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WebView.h"
#include "engine/ui/WebViewImpl.h"
#include "host/window/AppHost.h"
#include "host/window/DeviceSettings.h"
#include "host/window/UrlOpener.h"
#include "tests/support/HeadlessWindow.h"
#include "tests/support/SceneApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Rect;
using engine::experimental::ui::WebView;
using Calls = std::vector<std::string>;

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
const engine::Color3B kSceneColour(40, 150, 60);

class WebViewWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::deviceSettings().screenScale = 1.0f;
        host::setUrlLauncher([this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments);
            return true;
        });
        ASSERT_TRUE(window.open(application, kWindowWidth, kWindowHeight));
    }
    void TearDown() override {
        window.close();
        host::setUrlLauncher(nullptr);
    }

    engine::Scene* buildScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(kSceneColour)));
        auto* game = engine::EventListenerTouchOneByOne::create();
        game->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            calls.push_back("game:began");
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(game, scene);
        webView = WebView::create();
        webView->setAnchorPoint(engine::Vec2::ZERO);
        webView->setPosition(engine::Vec2(640, 480));
        webView->setContentSize(engine::Size(320, 240));
        webView->loadURL("https://example.org/popup/whatsnew.html");
        scene->addChild(webView);
        return scene;
    }

    engine::WebPanel* panel() const { return webView->getImpl()->getWrapper().getPanel(); }

    /// Clicks the window at a pixel (origin top left) and runs one refresh.
    void click(int x, int y) {
        window->injector().mouseDown(x, y);
        window->injector().mouseUp(x, y);
        window->stepRefreshes(1);
    }

    host::FramePixels keepFrame(const std::string& name) {
        const host::FramePixels frame = window.nextFrame();
        testsupport::HeadlessWindow::keep(frame, "ui/" + name);
        return frame;
    }

    /// Whether the pixel (origin top left) is the scene's colour.
    static bool isScene(const host::FramePixels& frame, int x, int y) {
        const std::uint8_t* p = frame.at(x, y);
        return p[0] == kSceneColour.r && p[1] == kSceneColour.g && p[2] == kSceneColour.b;
    }

    Calls calls;
    std::vector<std::vector<std::string>> launched;
    WebView* webView = nullptr;
    testsupport::SceneApplication application{[this] { return buildScene(); }};
    testsupport::HeadlessWindow window;  // after the application, which it must not outlive
};

TEST_F(WebViewWindowTest, ThePanelCoversExactlyTheWidgetAndVanishesWhenHidden) {
    const host::FramePixels shown = keepFrame("web-view-shown.png");
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->getFrame().equals(Rect(512, 192, 256, 192)));
    // Just inside each corner the panel; just outside, the scene.
    const struct {
        int x, y;
        bool panel;
    } kProbes[] = {
        {512, 192, true}, {767, 192, true}, {512, 383, true}, {767, 383, true},
        {511, 192, false}, {512, 191, false}, {768, 383, false}, {767, 384, false},
    };
    for (const auto& probe : kProbes) {
        EXPECT_EQ(!isScene(shown, probe.x, probe.y), probe.panel) << probe.x << ", " << probe.y;
    }

    webView->setVisible(false);
    const host::FramePixels hidden = keepFrame("web-view-hidden.png");
    for (const auto& probe : kProbes) {
        EXPECT_TRUE(isScene(hidden, probe.x, probe.y)) << probe.x << ", " << probe.y;
    }
    EXPECT_TRUE(panel()->getFrame().equals(Rect(512, 192, 256, 192)));  // kept while hidden
}

TEST_F(WebViewWindowTest, ATapOnThePanelOpensItsWebAddressAndNeverReachesTheGame) {
    window.nextFrame();
    click(640, 288);
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/popup/whatsnew.html"}));

    click(100, 100);
    EXPECT_EQ(calls, Calls{"game:began"});

    webView->loadURL("file:///tmp/whatsnew.html");
    window.nextFrame();
    click(640, 288);
    EXPECT_EQ(launched.size(), 1u);  // other schemes are only shown

    webView->setVisible(false);
    window.nextFrame();
    click(640, 288);
    EXPECT_EQ(calls, (Calls{"game:began", "game:began"}));
}

TEST_F(WebViewWindowTest, AnAlertLiesOverThePanelAndTakesItsClicks) {
    engine::AlertView* alert = engine::AlertView::create("Over the page", {"OK"});
    alert->show();
    const host::FramePixels frame = keepFrame("web-view-under-alert.png");
    // The dimming lies over the panel, and the alert's dark box over the panel's lower left.
    EXPECT_LT(frame.at(700, 220)[0], 200);
    EXPECT_LT(frame.at(600, 345)[0], 80);
    click(700, 200);  // on the panel, off the alert's box
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(calls.empty());
    alert->dismissWithButtonIndex(0, false);
}

} // namespace
