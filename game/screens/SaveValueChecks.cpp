/*
 * Checks saved values against their allowed ranges and uses the nearest end when a value falls
 * outside, logging the key on each such read. Integers use the caller's SaveRange. Colour floats
 * share checkedFloat, with an upper end of 1 for fractions or 255 for values.
 */
#include "game/screens/SaveValueChecks.h"

#include "engine/foundation/Log.h"

#include <cmath>

namespace {

float checkedFloat(const std::string& key, float value, float high) {
    // NaN fails every comparison, so it is caught first; otherwise it would slip through the range
    // test below and be returned as it is.
    if (std::isnan(value)) {
        engine::logError("Save: %s is not a number; 0 is used", key.c_str());
        return 0.0f;
    }
    if (value < 0.0f || value > high) {
        // For a 0..255 value, 300 gives 255 and -0.5 gives 0.
        const float used = value < 0.0f ? 0.0f : high;
        engine::logError("Save: %s = %g lies outside 0..%g; %g is used", key.c_str(), value, high, used);
        return used;
    }
    return value;
}

} // namespace

int checkedSaveInt(const std::string& key, int value, SaveRange range) {
    if (value >= range.low && value <= range.high) return value;
    // With kHairType 1..70, a stored 0 gives 1 and 99 gives 70.
    const int used = value < range.low ? range.low : range.high;
    engine::logError("Save: %s = %d lies outside %d..%d; %d is used", key.c_str(), value, range.low, range.high, used);
    return used;
}

float checkedColorFraction(const std::string& key, float value) { return checkedFloat(key, value, 1.0f); }

float checkedColorValue(const std::string& key, float value) { return checkedFloat(key, value, 255.0f); }

int readCheckedInt(const SaveStore& save, const std::string& key, SaveRange range) {
    return checkedSaveInt(key, save.readInt(key), range);
}

float readCheckedColorValue(const SaveStore& save, const std::string& key) {
    return checkedColorValue(key, save.readFloat(key));
}
