#pragma once
// NestedScissor: the scissor box a clipping node sets for its children and puts back after
// them, so that a clipping node inside another clips to where both meet and leaves the
// enclosing box in force for what is drawn after it.

#include "engine/foundation/Geometry.h"

namespace engine {
class GLView;
}

namespace engine::ui {

/// One per clipping node; `begin` and `end` run in pairs from the node's render commands, with
/// the GL context current. Rectangles in design points.
class NestedScissor {
public:
    /// What a node whose rectangle misses the enclosing box draws.
    enum class WhenApart {
        KeepEnclosing,  // within the enclosing box, as if the node did not clip
        DrawNothing,    // nothing: the box shrinks to nothing
    };

    /// Turns the scissor test on at `rect`; when a box is already in force, narrows it to where
    /// both meet and remembers it for `end`.
    void begin(GLView* view, const Rect& rect, WhenApart whenApart);
    /// Puts the enclosing box back, or turns the test off when there was none.
    void end(GLView* view);

private:
    bool restoreEnclosing_ = false;
    Rect enclosing_;
};

} // namespace engine::ui
