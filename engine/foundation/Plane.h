#pragma once
// A plane given by its normal and its signed distance from the origin; a camera's frustum holds six.

#include "engine/foundation/Vec3.h"

namespace engine {

struct Plane {
    /// Defaults to the plane z = 0, facing +z.
    Vec3 normal{0.0f, 0.0f, 1.0f};
    float distance = 0.0f;

    constexpr Plane() = default;
    constexpr Plane(const Vec3& normalValue, float distanceValue) : normal(normalValue), distance(distanceValue) {}
};

} // namespace engine
