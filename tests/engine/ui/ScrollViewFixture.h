#pragma once
// Scroll view tests' helpers: a phone's screen density pinned (163 dpi at scale 1, so the drag
// threshold is 7.13 design points at GL scale 1), a running scene on the test clock, and a
// delegate that logs where the container was at each notice.

#include "engine/platform/Device.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "host/window/DeviceSettings.h"
#include "tests/engine/foundation/EventDispatcherFixture.h"

#include <cmath>
#include <vector>

namespace scrolltest {

using engine::extension::ScrollView;

/// Each scroll notice, with the container's position and the frame it came in.
class RecordingDelegate : public engine::extension::ScrollViewDelegate {
public:
    struct Notice {
        std::uint32_t frame;
        engine::Vec2 offset;
    };
    void scrollViewDidScroll(ScrollView* view) override {
        notices.push_back({engine::Director::getInstance()->getTotalFrames(), view->getContentOffset()});
    }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }

    std::vector<Notice> notices;
    int zooms = 0;
};

class ScrollViewTest : public eventtest::EventDispatcherTest {
protected:
    void SetUp() override {
        host::deviceSettings().idiom = host::DeviceIdiom::PHONE;
        host::deviceSettings().screenScale = 1.0f;
        engine::Device::resetCachedDPI();
        EventDispatcherTest::SetUp();
        // Touch locations exact but for float rounding: under the perspective projection its
        // rounded eye distance moves them by up to half a point towards the screen's edges.
        director->setProjection(engine::Director::Projection::PROJECTION_2D);
    }
    void TearDown() override {
        EventDispatcherTest::TearDown();
        host::deviceSettings() = saved_;
        engine::Device::resetCachedDPI();
    }

    /// A scroll view at the scene's origin over a container of `content`, bouncing, with the
    /// recording delegate.
    ScrollView* addView(const engine::Size& view, const engine::Size& content,
                        ScrollView::Direction direction = ScrollView::Direction::HORIZONTAL) {
        ScrollView* scrollView = ScrollView::create();
        scrollView->setViewSize(view);
        scrollView->setContentSize(content);
        scrollView->setDirection(direction);
        scrollView->setDelegate(&delegate);
        scene->addChild(scrollView);
        return scrollView;
    }

    /// Puts finger `index` at (x, y) in design points (origin bottom left).
    void place(float x, float y, int index = 0) { fingers[index].setTouchInfo(index, x, kDesignHeight - y); }
    /// Moves the first finger there and dispatches the move.
    void moveTo(float x, float y) {
        place(x, y);
        touch(engine::EventTouch::EventCode::MOVED);
    }

    /// Offsets equal within what the touch conversion rounds.
    static ::testing::AssertionResult offsetNear(const engine::Vec2& actual, const engine::Vec2& expected) {
        if (std::fabs(actual.x - expected.x) <= kPointTolerance && std::fabs(actual.y - expected.y) <= kPointTolerance) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "offset (" << actual.x << ", " << actual.y << "), expected ("
                                             << expected.x << ", " << expected.y << ")";
    }

    static constexpr float kDesignHeight = 960;
    static constexpr float kPointTolerance = 1e-3f;
    RecordingDelegate delegate;

private:
    const host::DeviceSettings saved_ = host::deviceSettings();
};

} // namespace scrolltest
