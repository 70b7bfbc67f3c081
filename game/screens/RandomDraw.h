#pragma once
// Draws of the screens' rules. Each rule takes the random engine by reference (the screens pass
// engine::getRandomEngine(), tests a seeded engine) and draws through drawInt, which maps the
// engine's output as engine::randomInt does, so a seed replays the same values either way.

#include <random>

/// A whole number uniformly distributed over [low, high], both ends included; low <= high.
inline int drawInt(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}
