#pragma once
// NineSliceGeometry: where the nine slices of a stretchable picture come from in its texture,
// and where they go when the picture is stretched to a size. Pure arithmetic, no GL.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"

#include <array>
#include <cstddef>

namespace engine::ui {

/// The nine regions, in the order the slices are created (and drawn).
enum class Slice : int {
    CENTER = 0,
    TOP,
    BOTTOM,
    LEFT,
    RIGHT,
    TOP_LEFT,
    TOP_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_RIGHT,
};
constexpr std::size_t kSliceCount = 9;

/// A picture as a sprite frame describes it, all in points.
struct NineSliceSource {
    /// The (trimmed) region in the texture; its size is the unrotated size.
    Rect rect;
    /// The region is stored turned by 90 degrees in the texture.
    bool rotated = false;
    /// The region's centre minus the untrimmed picture's centre.
    Vec2 offset;
    Size untrimmedSize;
    /// In untrimmed picture coordinates from the top-left corner, y downwards: origin = width of
    /// the left column and height of the top row, size = the centre's. The zero rectangle means
    /// equal thirds.
    Rect capInsets;
};

/// The cut of a picture.
struct NineSliceCut {
    /// Per slice (indexed by `Slice`), the texture rectangle to draw: its origin in the texture,
    /// its size unrotated. A slice whose width or height is not above 0 is not drawn.
    std::array<Rect, kSliceCount> textureRects;
    /// The unclipped sizes of three regions, from which the layout scales.
    Size topLeftSize;
    Size centerSize;
    Size bottomRightSize;
    /// How far trimming moved the visible centre from the untrimmed centre (points, y up).
    Vec2 centerOffset;
};

/// Cuts the picture along its cap insets; regions are clipped to the trimmed area, so trimming
/// can empty or shrink them.
NineSliceCut cutNineSlices(const NineSliceSource& source);

/// How one slice sits in the stretched picture (node space of the nine-slice node).
struct SlicePlacement {
    Vec2 anchorPoint;
    Vec2 position;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

/// Places the slices over `contentSize`: corners at their own size, edges stretched along one
/// axis, the centre along both. A size smaller than the corners gives negative edge scales,
/// which mirror those slices. An empty centre column (row) takes what the corners leave and
/// its edges scale by 0.
std::array<SlicePlacement, kSliceCount> layoutNineSlices(const NineSliceCut& cut, const Size& contentSize);

} // namespace engine::ui
