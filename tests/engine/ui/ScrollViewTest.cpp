// The scroll view on the test clock with a phone's density: the drag threshold, damping beyond
// the ends, the glide and the slide back with their notices, clamping without bouncing, which
// touches are claimed (a hidden view's included), and the view's rectangle under mirrored
// ancestors.

#include "tests/engine/ui/ScrollViewFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::EventTouch;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using scrolltest::ScrollView;
using scrolltest::ScrollViewTest;

constexpr auto kBegan = EventTouch::EventCode::BEGAN;
constexpr auto kMoved = EventTouch::EventCode::MOVED;
constexpr auto kEnded = EventTouch::EventCode::ENDED;
constexpr auto kCancelled = EventTouch::EventCode::CANCELLED;

TEST_F(ScrollViewTest, DragStartsPastTheThresholdWithoutMovingThenFollowsAlongItsAxis) {
    ASSERT_EQ(engine::Device::getDPI(), 163);
    ScrollView* view = addView(Size(1280, 600), Size(2800, 600));
    view->setContentOffset(Vec2(-500, 0));
    place(600, 300);
    touch(kBegan);

    // 7 points (0.0429 inch) is ignored whole: the origin stays at 600.
    moveTo(607, 300);
    EXPECT_FALSE(view->isTouchMoved());
    // 8 points from the origin (1 from the last event) starts the drag and moves nothing.
    moveTo(608, 300);
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Vec2(-500, 0));
    // From here the container follows; a horizontal view drops the vertical part.
    moveTo(618, 340);
    EXPECT_TRUE(offsetNear(view->getContentOffset(), Vec2(-490, 0)));
    moveTo(598, 300);
    EXPECT_TRUE(offsetNear(view->getContentOffset(), Vec2(-510, 0)));
    touch(kCancelled);
}

TEST_F(ScrollViewTest, BeyondEitherEndTheContainerFollowsAtAThirdOfTheFinger) {
    ScrollView* view = addView(Size(1280, 600), Size(2800, 600));
    // The minimum offset is -1520.
    for (const float start : {20.0f, -1540.0f}) {
        SCOPED_TRACE(start);
        view->setContentOffset(Vec2(start, 0));
        place(600, 300);
        touch(kBegan);
        moveTo(640, 300);
        moveTo(660, 300);
        EXPECT_NEAR(view->getContentOffset().x, start + 20 * 0.35f, kPointTolerance);
        moveTo(640, 300);
        EXPECT_NEAR(view->getContentOffset().x, start, kPointTolerance);
        touch(kCancelled);
    }
}

// The league screen's strip: 2800 x 1200 behind a 1280 x 1200 view. The lower inset is
// -1520 - 0.2 x 1280 = -1776.
TEST_F(ScrollViewTest, ReleaseGlidesToTheInsetThenSlidesBackWithANoticeEveryFrame) {
    ScrollView* view = addView(Size(1280, 1200), Size(2800, 1200));
    view->setContentOffset(Vec2(-1470, 0));
    place(1000, 500);
    touch(kBegan);
    moveTo(1008, 500);
    moveTo(978, 500);
    ASSERT_TRUE(offsetNear(view->getContentOffset(), Vec2(-1500, 0)));
    delegate.notices.clear();
    touch(kEnded);
    for (int i = 0; i < 60; ++i) {
        frame();
    }

    const auto& notices = delegate.notices;
    ASSERT_FALSE(notices.empty());
    // The glide: one notice a frame, the step shrinking by 0.95 from the last drag step of 30,
    // until the first frame at or past -1776.
    std::size_t turn = 0;
    while (turn < notices.size() && notices[turn].offset.x > -1776) {
        ++turn;
    }
    ASSERT_LT(turn, notices.size());
    float step = -30;
    float expected = -1500;
    for (std::size_t i = 0; i <= turn; ++i) {
        expected += step;
        step *= 0.95f;
        EXPECT_NEAR(notices[i].offset.x, expected, 0.01) << "glide frame " << i;
        EXPECT_EQ(notices[i].offset.y, 0);
        if (i > 0) {
            EXPECT_EQ(notices[i].frame, notices[i - 1].frame + 1);
        }
    }
    // Thirteen frames of glide: the twelfth stops at -1775.78, just short of the inset.
    EXPECT_EQ(turn, 12u);

    // The slide back: 0.15 s at 60 frames a second, a notice every frame and one at the end,
    // ending exactly on the minimum offset.
    const std::size_t slideNotices = notices.size() - turn - 1;
    EXPECT_GE(slideNotices, 9u);
    EXPECT_LE(slideNotices, 11u);
    for (std::size_t i = turn + 1; i < notices.size(); ++i) {
        EXPECT_GE(notices[i].offset.x, notices[i - 1].offset.x) << "slide notice " << i - turn;
        EXPECT_LE(notices[i].frame, notices[i - 1].frame + 1);
    }
    EXPECT_EQ(notices.back().offset, Vec2(-1520, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(-1520, 0));
    const std::uint32_t lastFrame = notices.back().frame;
    EXPECT_LE(lastFrame - notices[turn].frame, 11u);
}

TEST_F(ScrollViewTest, WithoutBouncingAnOffsetIsClampedToTheRange) {
    struct Case {
        Size content;
        Vec2 asked;
        Vec2 got;
    };
    const Case cases[] = {
        {Size(2800, 600), Vec2(-3000, 50), Vec2(-1520, 0)},
        {Size(2800, 600), Vec2(100, -100), Vec2(0, 0)},
        {Size(2800, 600), Vec2(-700, 0), Vec2(-700, 0)},
        // Narrower than the view: right-aligned.
        {Size(1000, 600), Vec2(0, 0), Vec2(280, 0)},
    };
    for (const Case& c : cases) {
        ScrollView* view = addView(Size(1280, 600), c.content, ScrollView::Direction::BOTH);
        view->setBounceable(false);
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.got) << c.asked.x << ", " << c.asked.y;
        scene->removeChild(view);
    }
}

TEST_F(ScrollViewTest, ClaimsThreeTouchesAtMostInsideTheViewAndNoneUnderAHiddenAncestor) {
    ScrollView* view = addView(Size(400, 300), Size(800, 300), ScrollView::Direction::BOTH);
    view->setPosition(Vec2(100, 100));
    engine::Touch fingersDown[5];
    const auto dispatch = [this](EventTouch::EventCode code, engine::Touch& finger) {
        EventTouch event;
        event.setEventCode(code);
        event.addTouch(&finger);
        dispatcher->dispatchEvent(&event);
    };
    const auto down = [&](int index, float x, float y) {
        fingersDown[index].setTouchInfo(index, x, kDesignHeight - y);
        dispatch(kBegan, fingersDown[index]);
    };

    // Outside the view's rectangle, or under a hidden parent: no drag begins.
    down(0, 90, 200);
    EXPECT_FALSE(view->isDragging());
    dispatch(kEnded, fingersDown[0]);
    engine::Node* parent = eventtest::PlainNode::create();
    view->retain();
    view->removeFromParent();
    parent->addChild(view);
    view->release();
    scene->addChild(parent);
    parent->setVisible(false);
    down(0, 200, 200);
    EXPECT_FALSE(view->isDragging());
    dispatch(kEnded, fingersDown[0]);
    parent->setVisible(true);

    // One finger drags, a second makes a pinch, a third is held and does nothing, a fourth is
    // refused: once the first three lift, the view holds nothing and a new finger drags again.
    down(0, 200, 200);
    EXPECT_TRUE(view->isDragging());
    down(1, 300, 200);
    EXPECT_FALSE(view->isDragging());
    down(2, 250, 250);
    down(3, 260, 260);
    const Vec2 before = view->getContentOffset();
    fingersDown[2].setTouchInfo(2, 200, kDesignHeight - 150);
    dispatch(kMoved, fingersDown[2]);
    EXPECT_EQ(view->getContentOffset(), before);
    for (int i = 0; i < 3; ++i) {
        dispatch(kEnded, fingersDown[i]);
    }
    down(4, 220, 220);
    EXPECT_TRUE(view->isDragging());
    dispatch(kEnded, fingersDown[4]);
    dispatch(kEnded, fingersDown[3]);
}

// A hidden view still lets go of the touches it holds (the GL view frees each touch after its
// end), so the next touch starts afresh: a lone drag, not a pinch with a freed touch, and not
// refused because an old drag seems to go on.
TEST_F(ScrollViewTest, TouchReleasedWhileHiddenIsDropped) {
    struct Case {
        const char* name;
        bool dragFirst;
        EventTouch::EventCode release;
    };
    const Case cases[] = {
        {"released before a drag", false, kEnded},
        {"released after a drag", true, kEnded},
        {"cancelled after a drag", true, kCancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* view = addView(Size(1280, 600), Size(2800, 600));
        view->setContentOffset(Vec2(-500, 0));
        {
            engine::Touch first;
            first.setTouchInfo(0, 600, kDesignHeight - 300);
            EventTouch event;
            event.setEventCode(kBegan);
            event.addTouch(&first);
            dispatcher->dispatchEvent(&event);
            if (c.dragFirst) {
                for (float x : {620.0f, 640.0f}) {
                    first.setTouchInfo(0, x, kDesignHeight - 300);
                    event.setEventCode(kMoved);
                    dispatcher->dispatchEvent(&event);
                }
            }
            view->setVisible(false);
            event.setEventCode(c.release);
            dispatcher->dispatchEvent(&event);
        }
        EXPECT_FALSE(view->isDragging());
        EXPECT_FALSE(view->isTouchMoved());
        view->setVisible(true);
        // No glide was started while hidden.
        const Vec2 released = view->getContentOffset();
        frame();
        EXPECT_EQ(view->getContentOffset(), released);

        place(600, 300);
        touch(kBegan);
        EXPECT_TRUE(view->isDragging());
        moveTo(620, 300);
        moveTo(630, 300);
        EXPECT_NEAR(view->getContentOffset().x, released.x + 10, kPointTolerance);
        touch(kCancelled);
        scene->removeChild(view);
    }
}

TEST_F(ScrollViewTest, ViewRectangleUnderAMirroredAncestorHasPositiveSize) {
    engine::Node* parent = eventtest::PlainNode::create();
    parent->setPosition(Vec2(700, 400));
    parent->setScale(-2);
    scene->addChild(parent);
    ScrollView* view = ScrollView::create();
    view->setViewSize(Size(100, 50));
    view->setPosition(Vec2(10, 20));
    parent->addChild(view);

    const Rect rect = view->getViewRect();
    EXPECT_FLOAT_EQ(rect.size.width, 200);
    EXPECT_FLOAT_EQ(rect.size.height, 100);
    // It covers the corners as drawn.
    const Vec2 a = view->convertToWorldSpace(Vec2::ZERO);
    const Vec2 b = view->convertToWorldSpace(Vec2(100, 50));
    EXPECT_FLOAT_EQ(rect.getMinX(), std::min(a.x, b.x));
    EXPECT_FLOAT_EQ(rect.getMinY(), std::min(a.y, b.y));
    EXPECT_FLOAT_EQ(rect.getMaxX(), std::max(a.x, b.x));
}

} // namespace
