#pragma once
// ScreenDensity: the dots per inch the phone's screens have, by device family and scale.
//
// What it does not do on Linux: nothing is measured; the desktop's monitor is not asked. The
// answer follows the host's chosen idiom and scale, as the phone's screens would have it.

#include "host/window/DeviceSettings.h"

namespace host {

/// The scale times 132 for a pad, 163 for a phone and 160 for any other idiom, truncated.
int screenDensity(DeviceIdiom idiom, float screenScale);

} // namespace host
