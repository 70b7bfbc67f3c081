/*
 * Equality tolerates kPointEpsilon per component; containment and overlap compare edges
 * inclusively.
 */
#include "engine/foundation/Geometry.h"

#include "engine/foundation/MathConstants.h"

#include <cmath>

namespace engine {

bool Size::equals(const Size& s) const
{
    return std::fabs(width - s.width) < kPointEpsilon && std::fabs(height - s.height) < kPointEpsilon;
}

void Rect::setRect(float x, float y, float width, float height)
{
    origin = Vec2(x, y);
    size = Size(width, height);
}

bool Rect::equals(const Rect& r) const
{
    return origin.equals(r.origin) && size.equals(r.size);
}

bool Rect::containsPoint(const Vec2& p) const
{
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& r) const
{
    // Fails only when one rectangle ends strictly before the other begins; (0,0,10,10) and
    // (10,0,5,5) touch at x = 10, so the result is true.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
}

} // namespace engine
