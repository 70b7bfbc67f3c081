#include "host/device/ScreenDensity.h"

namespace host {

namespace {

// Base densities of the phone's screens at scale 1, by idiom.
constexpr float kPadDensity = 132.0f;
constexpr float kPhoneDensity = 163.0f;
constexpr float kOtherIdiomDensity = 160.0f;

} // namespace

int screenDensity(DeviceIdiom idiom, float screenScale) {
    float base = kOtherIdiomDensity;
    if (idiom == DeviceIdiom::PAD) {
        base = kPadDensity;
    } else if (idiom == DeviceIdiom::PHONE) {
        base = kPhoneDensity;
    }
    return static_cast<int>(screenScale * base);
}

} // namespace host
