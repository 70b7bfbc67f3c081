#pragma once
// PlatformSubviews: the controls laid over one GL view, in the order they were added: drawn
// bottom to top after the running scene, and hit top to bottom by the fingers that go down
// on them.
//
// What it does not do on Linux: no reordering other than adding again, no touches for hidden
// controls, none while an alert or a platform screen is up (those lie above every control).

#include "engine/foundation/EventTouch.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/Vec2.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class EAGLView;
class PlatformSubview;
class Renderer;

/// Owned by its view. Retains every subview on the list. Main thread only.
class PlatformSubviews {
public:
    explicit PlatformSubviews(EAGLView* view) : view_(view) {}
    /// Lets every subview go.
    ~PlatformSubviews();
    PlatformSubviews(const PlatformSubviews&) = delete;
    PlatformSubviews& operator=(const PlatformSubviews&) = delete;

    /// Puts the subview on top (moving it there when it is on the list), taking it off any
    /// other view first.
    void add(PlatformSubview* subview);
    /// Nothing when it is not on the list. A finger down on it goes on to its end unheard.
    void remove(PlatformSubview* subview);
    const std::vector<PlatformSubview*>& list() const { return subviews_; }

    /// The first subview that holds the text input, or null.
    PlatformSubview* firstResponder() const;

    /// Queues the visible subviews, bottom to top. `viewToWorld` as PlatformScreen's.
    void draw(Renderer* renderer, const Mat4& viewToWorld) const;
    /// Takes a touch (true) when it is a subview's: a finger that goes down inside the topmost
    /// visible subview under it, while nothing modal is up, and the rest of that finger's
    /// touches. `location` in view points from the top left.
    bool takeTouch(EventTouch::EventCode phase, std::intptr_t touchId, const Vec2& location);

private:
    PlatformSubview* topmostAt(const Vec2& location) const;

    EAGLView* view_;  // the owner
    std::vector<PlatformSubview*> subviews_;  // retained, bottom first
    std::map<std::intptr_t, PlatformSubview*> fingers_;  // who each finger belongs to; null: gone
};

} // namespace engine
