#pragma once
// RotateBy: turns a node by an angle over time, as a plain rotation, two skew angles or in 3D.

#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/Vec3.h"

namespace engine {

/// Adds angles in degrees (positive: clockwise) to its target's rotation over its duration.
/// In 2D it sets the plain rotation while both skew angles of the node and of the delta are
/// equal, and the two skew angles separately otherwise.
class RotateBy final : public ActionInterval {
public:
    /// Both skew angles by `angleDegrees`.
    static RotateBy* create(float durationSeconds, float angleDegrees);
    /// The skew-X and skew-Y angles by their own amounts.
    static RotateBy* create(float durationSeconds, float angleXDegrees, float angleYDegrees);
    /// The node's 3D rotation by `anglesDegrees`.
    static RotateBy* create(float durationSeconds, const Vec3& anglesDegrees);

    RotateBy* clone() const override;
    /// A rotation by the negated angles, in the same form.
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateBy() = default;
    bool initWithDuration(float durationSeconds, const Vec3& deltaAngle, bool is3D);

    bool is3D_ = false;
    // x: skew-X angle, y: skew-Y angle; z is used in 3D only.
    Vec3 deltaAngle_;
    Vec3 startAngle_;
};

} // namespace engine
