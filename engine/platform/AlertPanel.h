#pragma once
// AlertPanel: the drawing of one alert: a dark box with a light edge, the message in the
// system font, the spinner, and a row of buttons along the bottom.

#include "engine/foundation/Color.h"
#include "engine/foundation/Geometry.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace engine {

class ActivitySpinner;
class AlertView;

/// Laid out in view points from the box's bottom-left corner, which is the panel's position in
/// its parent; the content size is the box's. Building it renders the texts, so it needs the
/// GL context. Opacity cascades to every part, for the fade-out.
class AlertPanel : public Node {
public:
    /// Autoreleased; null when a part cannot be made.
    static AlertPanel* create(const AlertView& alert);

    /// Turns the spinner, if there is one.
    void advance(float deltaSeconds);
    /// The button under a point of the parent's space; -1 for none.
    int buttonAt(const Vec2& point) const;
    /// The box and a button in the parent's space; Rect::ZERO for a button it does not have.
    Rect getFrame() const;
    Rect getButtonFrame(int buttonIndex) const;

private:
    AlertPanel() = default;
    bool initWithAlert(const AlertView& alert);
    /// Adds a plain rectangle of the colour, given by its bottom-left corner; false when it
    /// cannot be made.
    bool addSolidRect(const Rect& rect, const Color3B& colour, std::uint8_t opacity);

    ActivitySpinner* spinner_ = nullptr;  // a child, or null
    std::vector<Rect> buttonFrames_;      // in the panel's space
};

} // namespace engine
