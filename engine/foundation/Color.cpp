#include "engine/foundation/Color.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// A float component scaled to 0..255, truncated toward zero, low eight bits kept. Values beyond
// the 32-bit range saturate and NaN gives 0 (as the hardware conversion does) instead of being
// undefined behaviour.
uint8_t componentToByte(float component)
{
    const double scaled = component * 255.0;
    if (std::isnan(scaled)) {
        return 0;
    }
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    const int32_t truncated = scaled <= lowest    ? std::numeric_limits<int32_t>::min()
                              : scaled >= highest ? std::numeric_limits<int32_t>::max()
                                                  : static_cast<int32_t>(scaled);
    return static_cast<uint8_t>(static_cast<uint32_t>(truncated) & 0xFFu);
}

} // namespace

Color4B::Color4B(const Color4F& color)
    : r(componentToByte(color.r)), g(componentToByte(color.g)), b(componentToByte(color.b)),
      a(componentToByte(color.a))
{
}

} // namespace engine
