#pragma once
// ScaleTo: scales a node from its scale at start to a given scale over time.

#include "engine/foundation/ActionInterval.h"

namespace engine {

/// Takes its target's X, Y and Z scale factors to end values over its duration. Not reversible.
class ScaleTo final : public ActionInterval {
public:
    /// X, Y and Z to `scale`.
    static ScaleTo* create(float durationSeconds, float scale);
    /// X and Y to their own values, Z to 1.
    static ScaleTo* create(float durationSeconds, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    /// Null.
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ScaleTo() = default;
    static ScaleTo* create(float durationSeconds, float scaleX, float scaleY, float scaleZ);

    float startScaleX_ = 1.0f;
    float startScaleY_ = 1.0f;
    float startScaleZ_ = 1.0f;
    float endScaleX_ = 1.0f;
    float endScaleY_ = 1.0f;
    float endScaleZ_ = 1.0f;
    float deltaX_ = 0.0f;
    float deltaY_ = 0.0f;
    float deltaZ_ = 0.0f;
};

} // namespace engine
