#pragma once
// CDFloatInterpolator: the curve along which a fader moves a value from a start to an end.

namespace audio {

enum class CDInterpolationType : int {
    LINEAR = 0,
    S_CURVE = 1,
    /// Rising: starts slowly and ends fast; falling: starts fast and ends slowly.
    EXPONENTIAL = 2,
};

/// A value from `start` to `end` as progress goes from 0 to 1.
class CDFloatInterpolator {
public:
    CDFloatInterpolator(CDInterpolationType type, float startValue, float endValue)
        : start_(startValue), end_(endValue), interpolationType_(type) {}

    /// The value at `progress`; `end` from 1 on (a NaN progress included), however the curve
    /// would get there. A type outside the three gives 0.
    float interpolate(float progress) const;

    float start() const { return start_; }
    void setStart(float value) { start_ = value; }
    float end() const { return end_; }
    void setEnd(float value) { end_ = value; }
    CDInterpolationType interpolationType() const { return interpolationType_; }
    void setInterpolationType(CDInterpolationType type) { interpolationType_ = type; }

private:
    float start_;
    float end_;
    CDInterpolationType interpolationType_;
};

} // namespace audio
