// The harness itself: what a test injects reaches the match screen's node tree as a player's
// input would, in design points.

#include "tests/game/match/MatchHarness.h"

#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/Touch.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class MatchHarnessInput : public matchtest::MatchHarness {
protected:
    void SetUp() override {
        MatchHarness::SetUp();
        // A two-player exhibition is preset before the match opens, so each test starts on a live
        // match screen with a HUD layer to listen on.
        presetExhibition(MatchMode::TWO_PLAYERS, 4, 40);
        openMatch();
        // Over the screen: the HUD layer hears a touch first.
        auto* touches = engine::EventListenerTouchOneByOne::create();
        // Not swallowing lets the match's own listeners still get each injected touch, so the
        // harness is observed without changing the match's behaviour.
        touches->setSwallowTouches(false);
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            record("began", touch);
            // Claiming the touch here is what makes the listener receive the later moved, ended
            // and cancelled events for the same finger.
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { record("moved", touch); };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { record("ended", touch); };
        touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { record("cancelled", touch); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, match->screen.hudLayer);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
            heard.push_back("key " + std::to_string(static_cast<int>(code)));
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, match->screen.hudLayer);
    }

    void record(const char* phase, engine::Touch* touch) {
        const engine::Vec2 at = touch->getLocation();
        char line[64];
        // Coordinates keep one decimal, so a point such as (0.5, 2) reads "0.5,2.0"; the ID is the
        // engine's own, which is why fingers 7 and 9 appear as 0 and 1.
        std::snprintf(line, sizeof line, "%s %d %.1f,%.1f", phase, touch->getID(), at.x, at.y);
        heard.emplace_back(line);
    }

    // Events in arrival order, across touches and keys, which the tests compare whole.
    std::vector<std::string> heard;
};

TEST_F(MatchHarnessInput, TouchesArriveInDesignPointsOneIdAFinger) {
    // Two fingers at once; the screen's thresholds (320, 640) and corners arrive exactly.
    touchesBegan({{7, {320, 480}}, {9, {1000, 120}}});
    touchMoved(7, {640, 959});
    touchEnded(7, {0.5f, 2});
    touchesCancelled({{9, {1279, 130}}});
    pressBackKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"began 0 320.0,480.0", "began 1 1000.0,120.0", "moved 0 640.0,959.0",
                                               "ended 0 0.5,2.0", "cancelled 1 1279.0,130.0", "key 6"}));
}

TEST_F(MatchHarnessInput, EveryFrameIsOneSixtiethOfASecond) {
    for (int i = 0; i < 60; ++i) {
        stepFrame();
        // Exact float equality holds because the harness steps a fixed delta rather than measured
        // time.
        ASSERT_EQ(director->getDeltaTime(), 1.0f / 60.0f) << "frame " << i;
    }
}

} // namespace
