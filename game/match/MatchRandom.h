#pragma once
// How the match turns one raw 32-bit draw of the shared random engine into a fraction.

#include <cstdint>

/// u x 2^-32: in [0, 1), exact in double precision. Rounded to float it can reach 1.0f for the
/// top 128 draws, so callers that need a fraction strictly below 1 keep it in double.
inline double unitFraction(uint32_t draw) {
    return draw * 0x1p-32;
}
