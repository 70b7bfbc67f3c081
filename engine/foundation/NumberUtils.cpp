/*
 * Rounds sizes up to powers of two, and parses decimal text after cutting its fraction to seven
 * digits.
 */
#include "engine/foundation/NumberUtils.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine {

// Spreading the highest set bit of x - 1 into every lower bit and adding 1 gives the next power. x
// = 5 gives 4, then 7, then 8; x = 8 gives 7, then 8.
int nextPOT(int x) {
    // Unsigned so that 0 wraps to all bits set and comes back as 0.
    uint32_t bits = static_cast<uint32_t>(x) - 1;
    bits |= bits >> 1;
    bits |= bits >> 2;
    bits |= bits >> 4;
    bits |= bits >> 8;
    bits |= bits >> 16;
    return static_cast<int>(bits + 1);
}

namespace utils {

double atof(const char* text) {
    if (!text) return 0.0;
    constexpr std::size_t kBufferSize = 256;
    constexpr std::size_t kMaxFractionDigits = 7;
    char buffer[kBufferSize];
    std::strncpy(buffer, text, kBufferSize - 1);
    buffer[kBufferSize - 1] = '\0';
    if (const char* point = std::strchr(buffer, '.')) {
        // end indexes the character after the seventh fraction digit: "1.123456789" has its point
        // at 1, so end = 9 and the text becomes "1.1234567".
        const std::size_t end = static_cast<std::size_t>(point - buffer) + 1 + kMaxFractionDigits;
        if (end < kBufferSize) buffer[end] = '\0';
    }
    return std::atof(buffer);
}

} // namespace utils
} // namespace engine
