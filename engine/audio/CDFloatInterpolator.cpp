#include "engine/audio/CDFloatInterpolator.h"

#include <cmath>

namespace audio {

namespace {

// Keeps a rising exponential curve at 0 for progress 0 (2^-10 would otherwise show); it then
// reaches only 0.999 of the way just below 1 and jumps to the end there.
constexpr float kExponentialOffset = 0.001f;

} // namespace

float CDFloatInterpolator::interpolate(float progress) const
{
    if (!(progress < 1.0f)) {
        return end_;
    }
    const float range = end_ - start_;
    switch (interpolationType_) {
    case CDInterpolationType::LINEAR:
        return start_ + range * progress;
    case CDInterpolationType::S_CURVE: {
        // The square in single precision, the rest in double, rounded once before use.
        const float square = progress * progress;
        const float shape = static_cast<float>(square * (3.0 - 2.0 * static_cast<double>(progress)));
        return start_ + shape * range;
    }
    case CDInterpolationType::EXPONENTIAL:
        if (end_ > start_) {
            const float rise = progress == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (progress - 1.0f)) - kExponentialOffset;
            return start_ + range * rise;
        }
        return start_ + range * (1.0f - std::pow(2.0f, -10.0f * progress));
    }
    return 0.0f;
}

} // namespace audio
