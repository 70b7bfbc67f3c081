#pragma once
// StandardRandom: the platform's standard pseudo-random function, which the PVP opponent pick
// draws from instead of the game's own random source, so tests can put a value of their own in.

#include <functional>

namespace host {

/// A value 0..RAND_MAX: the C library's rand(), or what the replacement gives.
int standardRandom();

/// Replaces the function for tests; an empty function restores rand().
void setStandardRandom(std::function<int()> replacement);

} // namespace host
