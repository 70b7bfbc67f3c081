/*
 * Feeds raw touches in surface pixels to the GL view and checks what a touch listener that gets
 * all touches at once receives. The checks cover the change to design points, the phase of each
 * batch, the slot each finger gets, ignored repeat begins and unknown ids, and the limit of
 * fifteen slots. SetUp fits a 1024x768 frame to 1280x960 and registers a listener that records
 * each batch and retains every touch it sees. TearDown releases those touches before the base
 * fixture ends the director, so each test must leave no finger down.
 */
#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/EventTouch.h"
#include "engine/foundation/Touch.h"
#include "engine/platform/GLView.h"

#include "tests/engine/platform/GLViewFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Touch;
using engine::Vec2;

// One batch as a listener saw it.
struct Batch {
    char phase;  // 'b'egan, 'm'oved, 'e'nded, 'c'ancelled
    // The view's slot index from getID, not the raw id passed to the handler.
    std::vector<int> slots;
    std::vector<Vec2> points;  // in view points
};

// A 1024 x 768 frame fitted to 1280 x 960 (0.8 pixels a point), with a listener that records
// every batch and keeps (retains) the touches it saw.
class GLViewTouchTest : public platformtest::GLViewTest {
protected:
    void SetUp() override {
        makeView(1024, 768);
        view->setDesignResolutionSize(1280, 960, engine::ResolutionPolicy::FIXED_WIDTH);
        listener = engine::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = record('b');
        listener->onTouchesMoved = record('m');
        listener->onTouchesEnded = record('e');
        listener->onTouchesCancelled = record('c');
        listener->setFixedPriority(1);
        listener->setRegistered(true);
        listener->setPaused(false);
        engine::Director::getInstance()->getEventDispatcher()->addEventListener(listener);
    }

    void TearDown() override {
        for (Touch* touch : kept) {
            touch->release();
        }
        GLViewTest::TearDown();
    }

    engine::EventListenerTouchAllAtOnce::TouchesCallback record(char phase) {
        return [this, phase](const std::vector<Touch*>& touches, engine::Event*) {
            Batch batch{phase, {}, {}};
            for (Touch* touch : touches) {
                batch.slots.push_back(touch->getID());
                batch.points.push_back(touch->getLocationInView());
                // Each batch adds one reference, so a touch seen in three batches holds three, and
                // it stays readable after the view lets it go.
                touch->retain();
                kept.push_back(touch);
            }
            batches.push_back(batch);
        };
    }

    // One raw touch, at surface pixels.
    void send(void (engine::GLView::*handler)(int, std::intptr_t[], float[], float[]), std::intptr_t id, float x,
              float y) {
        // The handlers take parallel arrays, so a single touch is sent as one-element arrays.
        float xs[] = {x};
        float ys[] = {y};
        std::intptr_t ids[] = {id};
        (view->*handler)(1, ids, xs, ys);
    }

    engine::EventListenerTouchAllAtOnce* listener = nullptr;
    std::vector<Batch> batches;
    std::vector<Touch*> kept;
};

TEST_F(GLViewTouchTest, TurnsSurfacePixelsIntoDesignPointsThroughOneFingersLife) {
    // With 0.8 pixels a point, 512/0.8 = 640 and 384/0.8 = 480, and the corner 1024x768 maps to
    // 1280x960.
    send(&engine::GLView::handleTouchesBegin, 7, 512, 384);
    send(&engine::GLView::handleTouchesMove, 7, 0, 0);
    send(&engine::GLView::handleTouchesEnd, 7, 1024, 768);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].phase, 'b');
    EXPECT_EQ(batches[0].points[0], Vec2(640, 480));  // the frame's centre is the design centre
    EXPECT_EQ(batches[1].points[0], Vec2(0, 0));
    EXPECT_EQ(batches[2].phase, 'e');
    EXPECT_EQ(batches[2].points[0], Vec2(1280, 960));
    // The first finger gets slot 0 whatever its raw id is.
    EXPECT_EQ(batches[2].slots[0], 0);
    Touch* touch = kept.front();
    EXPECT_EQ(touch->getStartLocationInView(), Vec2(640, 480));
    EXPECT_EQ(touch->getPreviousLocationInView(), Vec2(0, 0));
    // The view dropped its reference after the end: only the listener's three remain.
    EXPECT_EQ(touch->getReferenceCount(), 3u);
}

TEST_F(GLViewTouchTest, IgnoresASecondBeginOfAFingerAndMovesOfUnknownOnes) {
    send(&engine::GLView::handleTouchesBegin, 7, 10, 10);
    // A second begin for id 7 while it is down gives no batch, and the move and end for the
    // unknown id 99 give none either.
    send(&engine::GLView::handleTouchesBegin, 7, 20, 20);
    send(&engine::GLView::handleTouchesMove, 99, 30, 30);
    send(&engine::GLView::handleTouchesEnd, 99, 30, 30);
    send(&engine::GLView::handleTouchesCancel, 7, 40, 40);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].phase, 'b');
    EXPECT_EQ(batches[1].phase, 'c');
    // The cancel of id 7 is delivered, at 40/0.8 = 50 design points.
    EXPECT_EQ(batches[1].points[0], Vec2(50, 50));
}

TEST_F(GLViewTouchTest, GivesFifteenFingersSlotsAndTheNextOneTheLowestFreedSlot) {
    std::intptr_t ids[16];
    float xs[16];
    float ys[16];
    for (int i = 0; i < 16; ++i) {
        ids[i] = 100 + i;
        xs[i] = static_cast<float>(i);
        ys[i] = 0;
    }
    // Sixteen fingers in one call, but only slots 0 to 14 exist, so id 115 is left out.
    view->handleTouchesBegin(16, ids, xs, ys);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].slots.size(), 15u);  // the sixteenth finger gets no slot
    EXPECT_EQ(batches[0].slots.back(), 14);

    send(&engine::GLView::handleTouchesMove, 115, 1, 1);  // the ignored finger stays ignored
    EXPECT_EQ(batches.size(), 1u);
    // Ending id 103 frees slot 3; the new finger, id 200, takes that lowest free slot.
    send(&engine::GLView::handleTouchesEnd, 103, 0, 0);
    send(&engine::GLView::handleTouchesBegin, 200, 0, 0);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[2].slots, std::vector<int>{3});

    // Lift everything so the shared slots are free for the next test.
    std::intptr_t down[15];
    int count = 0;
    for (int i = 0; i < 15; ++i) {
        if (i != 3) {
            down[count++] = 100 + i;
        }
    }
    // Finger 200 now holds slot 3, so with the fourteen others all fifteen slots are ended
    // together.
    down[count++] = 200;
    view->handleTouchesEnd(count, down, xs, ys);
    EXPECT_EQ(batches.back().slots.size(), 15u);
}

} // namespace
