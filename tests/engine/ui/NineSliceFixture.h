#pragma once
// The nine-slice drawing tests' pictures: a 30 x 30 picture whose nine 10 x 10 ninths each have
// a colour of their own inside a 1-pixel white border, the same picture inside transparent
// margins (its untrimmed form), and an atlas holding it trimmed and turned as packers store it.

#include "tests/engine/scene/SpriteFixture.h"

#include <cstdint>

namespace ninetest {

using spritetest::Pixels;
using spritetest::Rgba;

constexpr int kPictureSide = 30;
constexpr int kNinth = kPictureSide / 3;
constexpr Rgba kBorder{255, 255, 255, 255};
constexpr Rgba kClear{0, 0, 0, 0};

/// The ninth at column `column` and row `row` (0 to 2, rows from the top).
inline Rgba ninthColour(int column, int row) {
    static constexpr Rgba kColours[3][3] = {
        {{200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255}},
        {{200, 200, 30, 255}, {200, 30, 200, 255}, {30, 200, 200, 255}},
        {{120, 60, 0, 255}, {0, 120, 60, 255}, {60, 0, 120, 255}},
    };
    return kColours[row][column];
}

/// The picture's pixel at (x, y), y from the top.
inline Rgba picturePixel(int x, int y) {
    if (x == 0 || y == 0 || x == kPictureSide - 1 || y == kPictureSide - 1) {
        return kBorder;
    }
    return ninthColour(x / kNinth, y / kNinth);
}

inline void put(Pixels& pixels, int width, int x, int y, Rgba colour) {
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

inline Pixels picture() {
    Pixels pixels(kPictureSide * kPictureSide * 4);
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x) {
            put(pixels, kPictureSide, x, y, picturePixel(x, y));
        }
    }
    return pixels;
}

/// Transparent margins around the picture, in pixels.
struct Margins {
    int left;
    int top;
    int right;
    int bottom;

    int untrimmedWidth() const { return left + kPictureSide + right; }
    int untrimmedHeight() const { return top + kPictureSide + bottom; }
    /// The picture's centre minus the untrimmed centre, y up, as a sprite frame's offset.
    engine::Vec2 offset() const { return engine::Vec2((left - right) / 2.0f, (bottom - top) / 2.0f); }
};

/// The picture inside its transparent margins.
inline Pixels untrimmedPicture(const Margins& margins) {
    const int width = margins.untrimmedWidth();
    Pixels pixels(static_cast<std::size_t>(width) * margins.untrimmedHeight() * 4);
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x) {
            put(pixels, width, margins.left + x, margins.top + y, picturePixel(x, y));
        }
    }
    return pixels;
}

/// Where the atlas keeps the trimmed picture.
constexpr int kAtlasSide = 64;
constexpr int kAtlasX = 21;
constexpr int kAtlasY = 17;

/// A transparent atlas with the trimmed picture at (kAtlasX, kAtlasY), as is or turned a
/// quarter clockwise (its bottom edge running down the region's left column).
inline Pixels atlas(bool rotated) {
    Pixels pixels(kAtlasSide * kAtlasSide * 4, 0);
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x) {
            const int column = rotated ? kPictureSide - 1 - y : x;
            const int row = rotated ? x : y;
            put(pixels, kAtlasSide, kAtlasX + column, kAtlasY + row, picturePixel(x, y));
        }
    }
    return pixels;
}

} // namespace ninetest
