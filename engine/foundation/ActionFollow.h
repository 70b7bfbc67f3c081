#pragma once
// Follow: moves its target (a layer) every frame so that a followed node stays centred on screen.

#include "engine/foundation/Action.h"
#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"

namespace engine {

/// Keeps the followed node at the centre of the window by moving the target, optionally
/// clamped so that a world rectangle keeps covering the window. Runs until the followed node
/// leaves the stage. The window size is read once, at creation.
class Follow final : public Action {
public:
    /// Retains `followed`, which must be given. `worldRect` in the target's parent space;
    /// Rect::ZERO for no limit.
    static Follow* create(Node* followed, const Rect& worldRect);

    ~Follow() override;

    /// A Follow of the same node in the same world rectangle.
    Follow* clone() const override;
    /// The same as clone.
    Follow* reverse() const override;
    /// True once the followed node is no longer running.
    bool isDone() const override;
    /// Moves the target; the frame time plays no part.
    void step(float deltaSeconds) override;

private:
    Follow() = default;
    bool initWithTarget(Node* followed, const Rect& worldRect);

    Node* followedNode_ = nullptr;  // retained
    bool boundarySet_ = false;
    // The world fits in the window on both axes: the target never moves.
    bool boundaryFullyCovered_ = false;
    Vec2 halfScreenSize_;
    Vec2 fullScreenSize_;
    // The allowed range of the target's position, in points.
    float leftBoundary_ = 0.0f;
    float rightBoundary_ = 0.0f;
    float topBoundary_ = 0.0f;
    float bottomBoundary_ = 0.0f;
    Rect worldRect_;
};

} // namespace engine
