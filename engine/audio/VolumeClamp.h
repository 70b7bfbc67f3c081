#pragma once
// clampVolume: the one rule by which every volume setter of the audio code keeps its value; the
// platform's music player keeps its volume by the same rule.

#include "host/audio/Volume.h"

namespace audio {

using host::clampVolume;

} // namespace audio
