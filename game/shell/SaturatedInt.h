#pragma once
// Arithmetic for saved amounts that an edited or restored save may hold at the int's limits
// (gold, counts, stats, prices, rewards): past the range the result stays at the limit, where a
// plain sum or conversion would be undefined.

#include <climits>
#include <cmath>
#include <initializer_list>

/// `value` truncated toward zero; INT_MAX from 2^31 up, INT_MIN below -2^31, 0 for not-a-number.
inline int saturatedInt(float value) {
    constexpr float kLimit = 2147483648.0f; // 2^31, the first value an int cannot hold
    if (value >= kLimit) return INT_MAX;
    if (value < -kLimit) return INT_MIN;
    return std::isnan(value) ? 0 : static_cast<int>(value);
}

/// `value` clamped into the int's range (a name of its own: an overload of saturatedInt would make
/// a double argument ambiguous).
inline int clampedToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

/// `a + b`, held at INT_MAX or INT_MIN when the exact sum lies beyond.
inline int saturatingAdd(int a, int b) { return clampedToInt(static_cast<long long>(a) + b); }

/// `a * b`, held at INT_MAX or INT_MIN when the exact product lies beyond.
inline int saturatingMultiply(int a, int b) { return clampedToInt(static_cast<long long>(a) * b); }

/// The exact sum of `values` (a team's stat total, say), held at INT_MAX or INT_MIN beyond.
inline int saturatingSum(std::initializer_list<int> values) {
    long long sum = 0; // fewer than 2^32 ints cannot leave a long long's range
    for (int value : values) sum += value;
    return clampedToInt(sum);
}
