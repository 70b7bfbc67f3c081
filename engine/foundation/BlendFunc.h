#pragma once
// The pair of GL blend factors a node draws with.

#include <cstdint>

namespace engine {

struct BlendFunc {
    uint32_t src = 0; ///< GL source factor (GL_ONE, GL_SRC_ALPHA, ...)
    uint32_t dst = 0; ///< GL destination factor

    constexpr bool operator==(const BlendFunc& f) const { return src == f.src && dst == f.dst; }
    constexpr bool operator!=(const BlendFunc& f) const { return !(*this == f); }

    /// {GL_ONE, GL_ZERO}: the source replaces the destination.
    static const BlendFunc DISABLE;
    /// {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}: for colours already multiplied by their alpha.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    /// {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}: for straight alpha.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
};

// The GL values are spelled out so that this header needs no GL include.
inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x303};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x302, 0x303};

} // namespace engine
