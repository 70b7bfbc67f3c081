#pragma once
// The process-wide random source: one Mersenne Twister, seeded once from the system's random
// device, so draws differ from run to run and cannot be replayed.

#include <cassert>
#include <random>
#include <type_traits>

namespace engine {

/// The shared engine, created on first use; every call returns the same one. Not locked: draw
/// from the main thread only.
std::mt19937& getRandomEngine();

/// An integer uniformly distributed over [min, max], both ends included.
template <typename T>
T randomInt(T min, T max) {
    static_assert(std::is_integral_v<T>, "randomInt draws integers");
    assert(min <= max);
    std::uniform_int_distribution<T> distribution(min, max);
    return distribution(getRandomEngine());
}

/// min + u * (max - min), with u in [0, 1] made in double precision from two 32-bit draws.
template <typename T>
T randomReal(T min, T max) {
    static_assert(std::is_floating_point_v<T>, "randomReal draws floating-point numbers");
    std::mt19937& engine = getRandomEngine();
    const double low = engine();
    const double high = engine();
    const double u = (low + high * 0x1p32) * 0x1p-64;
    return static_cast<T>(min + u * (max - min));
}

} // namespace engine
