/*
 * Test double that turns each window callback into one text line, appended to lines in arrival
 * order, so a test can compare a whole sequence at once. The base class is a template parameter so
 * the same recorder can derive from host::WindowEvents or from another class declaring these
 * callbacks.
 */
#pragma once
// Window events written as short lines ("began -1 100 50"), on whatever receives them: the
// events interface itself or a client of the window loop.

#include "host/window/WindowEvents.h"

#include <string>
#include <vector>

namespace windowtest {

// Events must declare every method below as virtual with these exact signatures, because each one
// is marked override.
template <class Events = host::WindowEvents>
class RecordingEvents : public Events {
public:
    using Touch = host::WindowEvents::Touch;

    void touchBegan(const Touch& touch) override { add("began", touch); }
    void touchMoved(const Touch& touch) override { add("moved", touch); }
    void touchEnded(const Touch& touch) override { add("ended", touch); }
    void touchCancelled(const Touch& touch) override { add("cancelled", touch); }
    void backKey(bool pressed) override { lines.push_back(pressed ? "back down" : "back up"); }
    void textInserted(const std::string& text) override { lines.push_back("text " + text); }
    void textMarked(const std::string& text) override { lines.push_back("marked " + text); }
    void deleteBackward() override { lines.push_back("delete"); }
    void willResignActive() override { lines.push_back("resign"); }
    void didBecomeActive() override { lines.push_back("active"); }
    void didEnterBackground() override { lines.push_back("background"); }
    void willEnterForeground() override { lines.push_back("foreground"); }
    void closeRequested() override { lines.push_back("close"); }

    std::vector<std::string> lines;

private:
    // Coordinates are truncated toward zero by the int cast, so 155.9 prints as 155. The id is
    // printed as given, which makes the mouse's -1 visible.
    void add(const char* what, const Touch& touch) {
        lines.push_back(std::string(what) + " " + std::to_string(touch.id) + " " +
                        std::to_string(static_cast<int>(touch.x)) + " " + std::to_string(static_cast<int>(touch.y)));
    }
};

} // namespace windowtest
