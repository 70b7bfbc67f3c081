#pragma once
// Float-to-int conversion for amounts that may grow past the int range (prices, rewards): a
// plain conversion of such a value is undefined.

#include <climits>
#include <cmath>

/// `value` truncated toward zero; INT_MAX from 2^31 up, INT_MIN below -2^31, 0 for not-a-number.
inline int saturatedInt(float value) {
    constexpr float kLimit = 2147483648.0f; // 2^31, the first value an int cannot hold
    if (value >= kLimit) return INT_MAX;
    if (value < -kLimit) return INT_MIN;
    return std::isnan(value) ? 0 : static_cast<int>(value);
}
