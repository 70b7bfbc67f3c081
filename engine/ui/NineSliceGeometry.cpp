#include "engine/ui/NineSliceGeometry.h"

#include "engine/foundation/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// A quarter turn as single precision rounds it: rotated regions are mapped with exactly this.
constexpr float kQuarterTurnRadians = 1.5707963705f;

std::size_t at(Slice slice) {
    return static_cast<std::size_t>(slice);
}

/// The overlap of a region with the trimmed area, never of negative size (y downwards, as the
/// regions are).
Rect clipped(const Rect& region, const Rect& area) {
    const float x = std::max(region.getMinX(), area.getMinX());
    const float y = std::max(region.getMinY(), area.getMinY());
    const float width = std::max(0.0f, std::min(region.getMaxX(), area.getMaxX()) - x);
    const float height = std::max(0.0f, std::min(region.getMaxY(), area.getMaxY()) - y);
    return Rect(x, y, width, height);
}

/// The centre slice's shift: the clipped centre against the unclipped one, turned back to the
/// picture's own axes (y up) for a region stored rotated.
Vec2 centreShift(const Rect& clippedCentre, const Rect& wholeCentre, bool rotated) {
    const Rect& c = clippedCentre;
    const Rect& k = wholeCentre;
    if (!rotated) {
        return Vec2((c.origin.x + c.size.width / 2) - (k.origin.x + k.size.width / 2),
                    (k.origin.y + k.size.height / 2) - (c.origin.y + c.size.height / 2));
    }
    const float a = (c.origin.x + c.size.height / 2) - (k.origin.x + k.size.height / 2);
    const float b = (k.origin.y + k.size.width / 2) - (c.origin.y + c.size.width / 2);
    return Vec2(-b, a);
}

} // namespace

NineSliceCut cutNineSlices(const NineSliceSource& source) {
    const Size& whole = source.untrimmedSize;
    const Rect& region = source.rect;
    // The transparent margins trimming removed: the offset is measured with y up, the regions
    // below with y down, so the top margin shrinks where the bottom one grows.
    const float trimLeft = std::ceil(source.offset.x + (whole.width - region.size.width) / 2);
    const float trimBottom = std::ceil(source.offset.y + (whole.height - region.size.height) / 2);
    const float trimTop = std::ceil((whole.height - region.size.height) / 2 - source.offset.y);
    Rect insets = source.capInsets;
    if (insets.equals(Rect::ZERO)) {
        insets = Rect(whole.width / 3, whole.height / 3, whole.width / 3, whole.height / 3);
    }
    // The untrimmed picture's place in the texture. Turned a quarter clockwise, the picture's
    // bottom edge runs down the region's left column.
    const Rect frame = source.rotated
                           ? Rect(region.origin.x - trimBottom, region.origin.y - trimLeft, whole.width, whole.height)
                           : Rect(region.origin.x - trimLeft, region.origin.y - trimTop, whole.width, whole.height);

    const float left = insets.origin.x;
    const float centreWidth = insets.size.width;
    const float right = frame.size.width - (left + centreWidth);
    const float top = insets.origin.y;
    const float centreHeight = insets.size.height;
    const float bottom = frame.size.height - (top + centreHeight);
    const float middleX = left + centreWidth;
    const float middleY = top + centreHeight;

    std::array<Rect, kSliceCount> rects;
    rects[at(Slice::TOP_LEFT)] = Rect(0, 0, left, top);
    rects[at(Slice::TOP)] = Rect(left, 0, centreWidth, top);
    rects[at(Slice::TOP_RIGHT)] = Rect(middleX, 0, right, top);
    rects[at(Slice::LEFT)] = Rect(0, top, left, centreHeight);
    rects[at(Slice::CENTER)] = Rect(left, top, centreWidth, centreHeight);
    rects[at(Slice::RIGHT)] = Rect(middleX, top, right, centreHeight);
    rects[at(Slice::BOTTOM_LEFT)] = Rect(0, middleY, left, bottom);
    rects[at(Slice::BOTTOM)] = Rect(left, middleY, centreWidth, bottom);
    rects[at(Slice::BOTTOM_RIGHT)] = Rect(middleX, middleY, right, bottom);
    Rect wholeTopLeft = rects[at(Slice::TOP_LEFT)];
    Rect wholeCentre = rects[at(Slice::CENTER)];
    Rect wholeBottomRight = rects[at(Slice::BOTTOM_RIGHT)];

    const bool insetsExceedBothAxes =
        insets.origin.x + insets.size.width > whole.width && insets.origin.y + insets.size.height > whole.height;
    if (!insetsExceedBothAxes) {
        const Rect trimmedArea(trimLeft, trimTop, region.size.width, region.size.height);
        for (Rect& rect : rects) {
            rect = clipped(rect, trimmedArea);
        }
    }

    // Into texture coordinates.
    if (!source.rotated) {
        const auto shift = [&frame](Rect& rect) { rect.origin += frame.origin; };
        std::for_each(rects.begin(), rects.end(), shift);
        shift(wholeTopLeft);
        shift(wholeCentre);
        shift(wholeBottomRight);
    } else {
        AffineTransform turn = affineTransformTranslate(AffineTransform::IDENTITY, frame.origin.x + frame.size.height,
                                                        frame.origin.y);
        turn = affineTransformRotate(turn, kQuarterTurnRadians);
        // The turned region's origin, with its size as the sprite expects it: unrotated.
        const auto place = [&turn](Rect& rect) { rect.origin = rectApplyAffineTransform(rect, turn).origin; };
        std::for_each(rects.begin(), rects.end(), place);
        place(wholeTopLeft);
        place(wholeCentre);
        place(wholeBottomRight);
    }

    NineSliceCut cut;
    cut.textureRects = rects;
    cut.topLeftSize = wholeTopLeft.size;
    cut.centerSize = wholeCentre.size;
    cut.bottomRightSize = wholeBottomRight.size;
    cut.centerOffset = centreShift(rects[at(Slice::CENTER)], wholeCentre, source.rotated);
    return cut;
}

std::array<SlicePlacement, kSliceCount> layoutNineSlices(const NineSliceCut& cut, const Size& contentSize) {
    const float spareWidth = contentSize.width - cut.topLeftSize.width - cut.bottomRightSize.width;
    const float spareHeight = contentSize.height - cut.topLeftSize.height - cut.bottomRightSize.height;
    // An empty centre column (row) has nothing to stretch: the corners take their own size and
    // what is left between them stays empty.
    const float scaleX = cut.centerSize.width != 0 ? spareWidth / cut.centerSize.width : 0.0f;
    const float scaleY = cut.centerSize.height != 0 ? spareHeight / cut.centerSize.height : 0.0f;
    const float centreWidth = cut.centerSize.width != 0 ? cut.centerSize.width * scaleX : spareWidth;
    const float centreHeight = cut.centerSize.height != 0 ? cut.centerSize.height * scaleY : spareHeight;
    const float left = cut.topLeftSize.width;
    const float bottom = cut.bottomRightSize.height;
    const Vec2 shift(scaleX * cut.centerOffset.x, scaleY * cut.centerOffset.y);
    const float rightEdge = left + centreWidth;
    const float topEdge = bottom + centreHeight;
    const float middleX = left + centreWidth / 2 + shift.x;
    const float middleY = bottom + centreHeight / 2 + shift.y;

    std::array<SlicePlacement, kSliceCount> placements;
    placements[at(Slice::BOTTOM_LEFT)] = {Vec2(1, 1), Vec2(left, bottom)};
    placements[at(Slice::BOTTOM_RIGHT)] = {Vec2(0, 1), Vec2(rightEdge, bottom)};
    placements[at(Slice::TOP_LEFT)] = {Vec2(1, 0), Vec2(left, topEdge)};
    placements[at(Slice::TOP_RIGHT)] = {Vec2(0, 0), Vec2(rightEdge, topEdge)};
    placements[at(Slice::LEFT)] = {Vec2(1, 0.5f), Vec2(left, middleY), 1.0f, scaleY};
    placements[at(Slice::RIGHT)] = {Vec2(0, 0.5f), Vec2(rightEdge, middleY), 1.0f, scaleY};
    placements[at(Slice::TOP)] = {Vec2(0.5f, 0), Vec2(middleX, topEdge), scaleX, 1.0f};
    placements[at(Slice::BOTTOM)] = {Vec2(0.5f, 1), Vec2(middleX, bottom), scaleX, 1.0f};
    placements[at(Slice::CENTER)] = {Vec2(0.5f, 0.5f), Vec2(middleX, middleY), scaleX, scaleY};
    return placements;
}

} // namespace engine::ui
