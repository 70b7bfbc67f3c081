/*
 * Implements Vec3 length, in-place normalising, and the out-parameter subtract and cross helpers;
 * cross passes the addresses of the x components to MathUtil::crossVec3.
 */
#include "engine/foundation/Vec3.h"

#include "engine/foundation/MathConstants.h"
#include "engine/foundation/MathUtil.h"

#include <cmath>

namespace engine {

float Vec3::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

void Vec3::normalize()
{
    // The squared length is tested against 1 first, which spares the root for unit vectors.
    float n = x * x + y * y + z * z;
    if (n == 1.0f) {
        return;
    }
    n = std::sqrt(n);
    if (n < kMathTolerance) {
        return;
    }
    n = 1.0f / n;
    x *= n;
    y *= n;
    z *= n;
}

void Vec3::subtract(const Vec3& p, const Vec3& q, Vec3* out)
{
    out->x = p.x - q.x;
    out->y = p.y - q.y;
    out->z = p.z - q.z;
}

void Vec3::cross(const Vec3& p, const Vec3& q, Vec3* out)
{
    MathUtil::crossVec3(&p.x, &q.x, &out->x);
}

} // namespace engine
