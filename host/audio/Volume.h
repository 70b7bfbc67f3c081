#pragma once
// clampVolume: the one rule by which every volume of the audio code, the engine's and the
// music player's, keeps its value.

#include <cmath>

namespace host {

/// A volume within 0..1: values above 1 become 1, below 0 become 0, and a NaN becomes 1
/// (the minimum is taken first, in double precision, and it drops a NaN).
inline float clampVolume(float volume)
{
    return static_cast<float>(std::fmax(std::fmin(static_cast<double>(volume), 1.0), 0.0));
}

} // namespace host
