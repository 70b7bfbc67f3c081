// The platform overlay in the whole platform stack, headless: alerts drawn over a scene (read
// back as pixels and written as PNG files under the test home's "frames" folder), a spinner that
// turns while the director is paused, window taps and the back key that reach only the alerts,
// alerts across a scene transition, and a platform screen.

#include "engine/platform/PlatformOverlay.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/platform/AlertView.h"
#include "engine/platform/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "host/window/AppHost.h"
#include "host/window/DeviceSettings.h"
#include "tests/engine/platform/PlatformOverlayFixture.h"
#include "tests/engine/scene/MenuFixture.h"
#include "tests/support/HeadlessWindow.h"
#include "tests/support/SceneApplication.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using engine::AlertView;
using engine::Color3B;
using engine::PlatformOverlay;
using engine::Rect;
using engine::Vec2;
using overlaytest::Heard;

constexpr int kWidthPixels = 1024;
constexpr int kHeightPixels = 768;
const Color3B kGameColour(40, 150, 60);

struct Rgb {
    int r, g, b;
};

/// A scene of one colour whose menu item covers the whole window and logs "game:selected",
/// "game:activated"...; it logs "game:back" when the back key is released.
engine::Scene* gameScene(Heard* heard, const Color3B& colour) {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(colour));
    scene->addChild(layer);
    menutest::RecordingItem* item = menutest::RecordingItem::create("game", heard, engine::Size(1280, 960));
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(Vec2::ZERO);
    item->setPosition(Vec2(640, 480));
    layer->addChild(menu);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [heard](engine::EventKeyboard::KeyCode, engine::Event*) { heard->push_back("game:back"); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    return scene;
}

class PlatformOverlayDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.open(application, kWidthPixels, kHeightPixels));
        appHost = &window.host();
        overlay = PlatformOverlay::getInstance();
    }

    host::FramePixels nextFrame() {
        host::FramePixels frame = window.nextFrame();
        EXPECT_EQ(frame.width, kWidthPixels);
        return frame;
    }

    static void keep(const host::FramePixels& frame, const std::string& name) {
        testsupport::HeadlessWindow::keep(frame, name);
    }

    /// The pixel at a view point (origin bottom left).
    static Rgb at(const host::FramePixels& frame, const Vec2& point) {
        const int x = static_cast<int>(std::floor(point.x));
        const int y = kHeightPixels - 1 - static_cast<int>(std::floor(point.y));
        const std::uint8_t* p = frame.at(x, y);
        return Rgb{p[0], p[1], p[2]};
    }

    /// Taps the window at a view point.
    void tap(const Vec2& point) {
        const int x = static_cast<int>(point.x);
        const int y = kHeightPixels - static_cast<int>(point.y);
        appHost->injector().mouseDown(x, y);
        appHost->injector().mouseUp(x, y);
        appHost->stepRefreshes(1);
    }

    static Vec2 centreOf(const Rect& rect) { return Vec2(rect.getMidX(), rect.getMidY()); }

    /// The spinner's centre in an alert's box: its frame is (125, 50, 30, 30) from the top left.
    static Vec2 spinnerCentre(const Rect& box) { return Vec2(box.getMinX() + 140, box.getMaxY() - 65); }

    /// The red channel on each of the twelve spokes, clockwise from the top.
    static std::array<int, 12> spokes(const host::FramePixels& frame, const Vec2& centre) {
        std::array<int, 12> brightness{};
        for (int i = 0; i < 12; ++i) {
            const float radians = static_cast<float>(i) * 3.14159265f / 6;
            brightness[i] = at(frame, centre + Vec2(std::sin(radians), std::cos(radians)) * 10.5f).r;
        }
        return brightness;
    }

    Heard heard;
    testsupport::SceneApplication application{[this] { return gameScene(&heard, kGameColour); }};
    testsupport::HeadlessWindow window;  // after the application, which it must not outlive
    host::AppHost* appHost = nullptr;
    PlatformOverlay* overlay = nullptr;
};

TEST_F(PlatformOverlayDrawTest, AProgressAlertDrawsItsBoxTextAndSpinnerOverTheDimmedScene) {
    const Vec2 corner(20, 20);
    const Rgb before = at(nextFrame(), corner);
    AlertView* progress = AlertView::create("Purchase in progress..", {}, AlertView::Spinner::LARGE_WHITE);
    progress->show();
    const host::FramePixels frame = nextFrame();
    keep(frame, "progress-alert.png");

    // The scene shows through, darker.
    const Rgb dimmed = at(frame, corner);
    EXPECT_LT(dimmed.g, before.g - 20);
    EXPECT_GT(dimmed.g, before.g / 2);

    const Rect box = overlay->getAlertFrame(progress);
    ASSERT_FLOAT_EQ(box.size.width, 280);
    EXPECT_NEAR(box.getMidX(), kWidthPixels / 2, 1);
    EXPECT_NEAR(box.getMidY(), kHeightPixels / 2, 1);
    // A dark blue box with a light edge.
    const Rgb inside = at(frame, Vec2(box.getMinX() + 10, box.getMinY() + 10));
    EXPECT_LT(inside.r, 40);
    EXPECT_LT(inside.g, 45);
    EXPECT_GT(inside.b, inside.r);
    const Rgb edge = at(frame, Vec2(box.getMinX() - 1, box.getMidY()));
    EXPECT_GT(edge.r, 150);

    // White text in the message's line, and twelve light spokes around a dark hub.
    int lit = 0;
    for (float x = box.getMinX() + 16; x < box.getMaxX() - 16; ++x) {
        for (float y = box.getMaxY() - 36; y < box.getMaxY() - 16; ++y) {
            lit += at(frame, Vec2(x, y)).r > 150 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 50);
    const Vec2 hub = spinnerCentre(box);
    EXPECT_LT(at(frame, hub).r, 40);
    for (int spoke : spokes(frame, hub)) {
        EXPECT_GT(spoke, 80);
    }
}

TEST_F(PlatformOverlayDrawTest, TheSpinnerKeepsTurningWhileTheDirectorIsPaused) {
    AlertView* progress = AlertView::create("Saving GameData..", {}, AlertView::Spinner::LARGE_WHITE);
    progress->show();
    nextFrame();
    engine::Director::getInstance()->pause();
    const Vec2 hub = spinnerCentre(overlay->getAlertFrame(progress));
    auto brightest = [](const std::array<int, 12>& spokes) {
        return std::max_element(spokes.begin(), spokes.end()) - spokes.begin();
    };
    const auto first = brightest(spokes(nextFrame(), hub));
    const auto second = brightest(spokes(nextFrame(), hub));
    EXPECT_NE(first, second);
    engine::Director::getInstance()->resume();
}

TEST_F(PlatformOverlayDrawTest, UnderAlertsTapsAndTheBackKeyReachNothingAndOkClosesTheThankYou) {
    AlertView* progress = AlertView::create("Purchase in progress..", {}, AlertView::Spinner::LARGE_WHITE);
    progress->show();
    nextFrame();
    tap(Vec2(50, 50));                                     // on the game's menu item
    tap(centreOf(overlay->getAlertFrame(progress)));      // on the box
    appHost->injector().backKey();
    appHost->stepRefreshes(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(progress->isVisible());

    AlertView* thanks = AlertView::create("Thank you!\n\n80 zells Purchaged", {"OK"});
    thanks->show();
    progress->dismissWithButtonIndex(0, false);
    keep(nextFrame(), "thank-you-alert.png");
    EXPECT_EQ(overlay->getVisibleAlerts(), (std::vector<AlertView*>{thanks}));

    tap(centreOf(overlay->getButtonFrame(thanks, 0)));
    EXPECT_FALSE(thanks->isVisible());
    EXPECT_EQ(overlay->getAlertLog().back().kind, engine::AlertLogEntry::Kind::DISMISSED);
    EXPECT_EQ(overlay->getAlertLog().back().buttonIndex, 0);
    EXPECT_TRUE(heard.empty());

    tap(Vec2(50, 50));
    appHost->injector().backKey();
    appHost->stepRefreshes(1);
    EXPECT_EQ(heard, (Heard{"game:selected", "game:unselected", "game:activated", "game:back"}));
}

TEST_F(PlatformOverlayDrawTest, AnAlertStaysUpAndTakesTapsThroughASceneTransition) {
    AlertView* saved = AlertView::create("Save Complete!", {"OK"});
    saved->show();
    nextFrame();
    const Rect box = overlay->getAlertFrame(saved);
    const Vec2 inside(box.getMinX() + 10, box.getMinY() + 55);
    const Rgb boxColour = at(nextFrame(), inside);

    const Color3B red(200, 40, 40);
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(1.0f, gameScene(&heard, red), Color3B::BLACK));
    appHost->stepRefreshes(40);
    const host::FramePixels during = nextFrame();
    keep(during, "alert-during-transition.png");
    const Rgb stillThere = at(during, inside);
    EXPECT_NEAR(stillThere.r, boxColour.r, 8);
    EXPECT_NEAR(stillThere.b, boxColour.b, 8);
    // Outside the box the fade has darkened the game.
    EXPECT_LT(at(during, Vec2(20, 20)).g, 40);

    tap(centreOf(overlay->getButtonFrame(saved, 0)));
    EXPECT_FALSE(saved->isVisible());
    // The fade ends before the window closes: ending the director mid-fade leaks the fade's layer.
    appHost->stepRefreshes(30);
    EXPECT_EQ(at(nextFrame(), Vec2(20, 20)).r, red.r);
}

/// Covers the window with one colour.
class PlainScreen : public engine::PlatformScreen {
public:
    void draw(engine::Renderer* renderer, const engine::Mat4& viewToWorld) override {
        if (layer_ == nullptr) {
            const engine::Size window = PlatformOverlay::getInstance()->getWindowSize();
            layer_ = engine::LayerColor::create(engine::Color4B(230, 230, 240, 255));
            layer_->setContentSize(window);
            layer_->retain();
        }
        layer_->visit(renderer, viewToWorld, engine::Node::FLAGS_TRANSFORM_DIRTY);
    }
    void touch(engine::EventTouch::EventCode, const Vec2&) override { ++touches; }
    ~PlainScreen() override {
        if (layer_ != nullptr) layer_->release();
    }

    int touches = 0;

private:
    engine::LayerColor* layer_ = nullptr;
};

TEST_F(PlatformOverlayDrawTest, APresentedScreenCoversTheGameAndAlertsDrawOverIt) {
    PlainScreen screen;
    ASSERT_TRUE(overlay->presentScreen(&screen));
    const host::FramePixels covered = nextFrame();
    const Rgb top = at(covered, Vec2(kWidthPixels - 5, kHeightPixels - 5));
    EXPECT_EQ(top.r, 230);
    EXPECT_EQ(top.b, 240);
    tap(Vec2(50, 50));
    EXPECT_EQ(screen.touches, 2);
    EXPECT_TRUE(heard.empty());

    AlertView* alert = AlertView::create("Load Fail. Not Find SaveData", {"OK"});
    alert->show();
    const host::FramePixels withAlert = nextFrame();
    keep(withAlert, "alert-over-screen.png");
    EXPECT_LT(at(withAlert, Vec2(kWidthPixels - 5, kHeightPixels - 5)).r, 200);
    tap(Vec2(50, 50));
    EXPECT_EQ(screen.touches, 2);
    overlay->dismissScreen(&screen);
}

} // namespace
