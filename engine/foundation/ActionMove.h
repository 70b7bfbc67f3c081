#pragma once
// MoveBy, MoveTo and JumpBy: timed moves of a node's position that stack with other moves.

#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/Vec2.h"
#include "engine/foundation/Vec3.h"

namespace engine {

/// Where a stacking move puts its node. Each step first takes over the drift that something
/// else (another move, the game) applied since the previous step, so two moves running on one
/// node add up instead of fighting. `V` is Vec2 or Vec3.
template <class V>
struct StackedPosition {
    V startPosition;
    V previousPosition;

    void start(const V& position) { startPosition = previousPosition = position; }
    /// The position `offset` away from the (drift-corrected) start, given where the node is now.
    V place(const V& current, const V& offset) {
        startPosition = startPosition + (current - previousPosition);
        previousPosition = startPosition + offset;
        return previousPosition;
    }
};

/// Moves its target by a delta in points over its duration. A 2D delta leaves z unchanged.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float durationSeconds, const Vec2& delta);
    static MoveBy* create(float durationSeconds, const Vec3& delta);

    MoveBy* clone() const override;
    /// A move by the negated delta.
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    MoveBy() = default;
    bool initWithDuration(float durationSeconds, const Vec3& delta);

    Vec3 positionDelta_;
    StackedPosition<Vec3> position_;
};

/// Moves its target to a position in points: the delta is taken at start. A 2D end position
/// also brings the node's z to 0. Not reversible.
class MoveTo final : public MoveBy {
public:
    static MoveTo* create(float durationSeconds, const Vec2& endPosition);
    static MoveTo* create(float durationSeconds, const Vec3& endPosition);

    MoveTo* clone() const override;
    /// Null.
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    MoveTo() = default;

    Vec3 endPosition_;
};

/// Moves its target by a delta in points along `jumps` parabolic hops of `height` points (a
/// negative height hops downwards). 0 jumps moves along a straight line.
class JumpBy final : public ActionInterval {
public:
    /// Null for a negative jump count.
    static JumpBy* create(float durationSeconds, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    /// Jumps back by the negated delta; the hops still go up.
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    JumpBy() = default;

    Vec2 delta_;
    float height_ = 0.0f;
    int jumps_ = 0;
    StackedPosition<Vec2> position_;
};

} // namespace engine
