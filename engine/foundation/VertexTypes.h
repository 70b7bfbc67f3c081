#pragma once
// The vertex records handed to GL as they lie in memory: their field order and widths are the
// attribute layout, so they must not gain or reorder fields.

#include "engine/foundation/Color.h"
#include "engine/foundation/Vec2.h"
#include "engine/foundation/Vec3.h"

#include <cstddef>
#include <type_traits>

namespace engine {

/// A texture coordinate.
struct Tex2F {
    float u = 0.0f;
    float v = 0.0f;

    constexpr Tex2F() = default;
    constexpr Tex2F(float uValue, float vValue) : u(uValue), v(vValue) {}
};

/// A 2D vertex with colour and texture coordinate (20 bytes); the draw node's vertex.
struct V2F_C4B_T2F {
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

/// A 3D vertex with colour and texture coordinate (24 bytes; texCoords at byte 16).
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

/// Four vertices of a textured rectangle (96 bytes), corners in this order: top-left,
/// bottom-left, top-right, bottom-right. Default-constructs to all zeros.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

static_assert(sizeof(V2F_C4B_T2F) == 20, "vertex layout is fixed by the GL attributes");
static_assert(sizeof(V3F_C4B_T2F) == 24, "vertex layout is fixed by the GL attributes");
static_assert(offsetof(V3F_C4B_T2F, texCoords) == 16, "vertex layout is fixed by the GL attributes");
static_assert(sizeof(V3F_C4B_T2F_Quad) == 96, "quad layout is fixed by the GL attributes");
static_assert(std::is_trivially_copyable_v<V3F_C4B_T2F_Quad>, "quads are copied as bytes");

} // namespace engine
