#pragma once
// Helpers of the platform overlay tests: what the game hears (touches and the back key) under
// the overlay, a platform screen that records what it is given, and fingers on the GL view.

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PlatformScreen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace overlaytest {

using Heard = std::vector<std::string>;

/// Records "touch began", "touch moved", ... and "back pressed", "back released" as the game
/// would hear them, at fixed priority 1 (after the overlay's back key listener).
inline void listenAsTheGame(Heard* heard) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto prepare = [dispatcher](engine::EventListener* listener) {
        listener->setFixedPriority(1);
        listener->setRegistered(true);
        listener->setPaused(false);
        dispatcher->addEventListener(listener);
    };
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    auto record = [heard](const char* what) {
        return [heard, what](const std::vector<engine::Touch*>&, engine::Event*) { heard->push_back(what); };
    };
    touches->onTouchesBegan = record("touch began");
    touches->onTouchesMoved = record("touch moved");
    touches->onTouchesEnded = record("touch ended");
    touches->onTouchesCancelled = record("touch cancelled");
    prepare(touches);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [heard](engine::EventKeyboard::KeyCode, engine::Event*) { heard->push_back("back pressed"); };
    keys->onKeyReleased = [heard](engine::EventKeyboard::KeyCode, engine::Event*) {
        heard->push_back("back released");
    };
    prepare(keys);
}

/// The back key going down and up, as the window delivers it.
inline void pressBackKey() {
    for (bool pressed : {true, false}) {
        engine::EventKeyboard event(engine::EventKeyboard::KeyCode::KEY_BACK, pressed);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }
}

/// A screen that records "<phase> (x, y)" for its touches and "back" for the back key, and
/// counts its frames.
class RecordingScreen : public engine::PlatformScreen {
public:
    void draw(engine::Renderer*, const engine::Mat4&) override { ++frames; }
    void touch(engine::EventTouch::EventCode phase, const engine::Vec2& location) override {
        static const char* const kPhases[] = {"began", "moved", "ended", "cancelled"};
        heard.push_back(std::string(kPhases[static_cast<int>(phase)]) + " (" +
                        std::to_string(static_cast<int>(location.x)) + ", " +
                        std::to_string(static_cast<int>(location.y)) + ")");
    }
    void backKey() override { heard.push_back("back"); }

    Heard heard;
    int frames = 0;
};

/// One finger, raw, on the view: an identifier and surface pixels from the top left.
struct Finger {
    engine::GLView* view;
    std::intptr_t id;

    void send(void (engine::GLView::*handler)(int, std::intptr_t[], float[], float[]), float x, float y) const {
        std::intptr_t ids[] = {id};
        float xs[] = {x};
        float ys[] = {y};
        (view->*handler)(1, ids, xs, ys);
    }
    void down(float x, float y) const { send(&engine::GLView::handleTouchesBegin, x, y); }
    void move(float x, float y) const { send(&engine::GLView::handleTouchesMove, x, y); }
    void up(float x, float y) const { send(&engine::GLView::handleTouchesEnd, x, y); }
    void tap(float x, float y) const {
        down(x, y);
        up(x, y);
    }
};

} // namespace overlaytest
