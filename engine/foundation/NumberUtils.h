#pragma once
// Small numeric helpers: power-of-two sizes for textures, and a number parser that ignores
// digits beyond the seventh after the decimal point.

namespace engine {

/// The smallest power of two not below x, for 1 <= x <= 2^30; 0 for 0.
int nextPOT(int x);

namespace utils {

/// The C library's atof of the text with at most 7 digits kept after the first "." (only the
/// first 255 characters are read); 0 for null.
double atof(const char* text);

} // namespace utils
} // namespace engine
