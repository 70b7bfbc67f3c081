// The arithmetic of nine-slice pictures: where each slice is cut from the texture, and where it
// goes when the picture is stretched; empty columns and rows included.

#include "engine/ui/NineSliceGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::cutNineSlices;
using engine::ui::layoutNineSlices;
using engine::ui::NineSliceSource;
using engine::ui::Slice;

std::size_t at(Slice slice) {
    return static_cast<std::size_t>(slice);
}

/// A plain 30 x 30 picture at (5, 7) in its texture, cut along `insets`.
NineSliceSource plainPicture(const Rect& insets) {
    NineSliceSource source;
    source.rect = Rect(5, 7, 30, 30);
    source.untrimmedSize = Size(30, 30);
    source.capInsets = insets;
    return source;
}

TEST(NineSliceGeometry, ZeroInsetsCutEqualThirdsAndStretchTheMiddle) {
    const auto cut = cutNineSlices(plainPicture(Rect::ZERO));
    EXPECT_TRUE(cut.textureRects[at(Slice::TOP_LEFT)].equals(Rect(5, 7, 10, 10)));
    EXPECT_TRUE(cut.textureRects[at(Slice::CENTER)].equals(Rect(15, 17, 10, 10)));
    EXPECT_TRUE(cut.textureRects[at(Slice::BOTTOM_RIGHT)].equals(Rect(25, 27, 10, 10)));
    EXPECT_TRUE(cut.textureRects[at(Slice::BOTTOM)].equals(Rect(15, 27, 10, 10)));

    // 90 x 60: the middle column is 70 wide (x 7), the middle row 40 high (x 4).
    const auto placed = layoutNineSlices(cut, Size(90, 60));
    const auto& centre = placed[at(Slice::CENTER)];
    EXPECT_EQ(centre.position, Vec2(45, 30));
    EXPECT_FLOAT_EQ(centre.scaleX, 7);
    EXPECT_FLOAT_EQ(centre.scaleY, 4);
    EXPECT_EQ(placed[at(Slice::TOP_RIGHT)].position, Vec2(80, 50));
    EXPECT_EQ(placed[at(Slice::TOP_RIGHT)].anchorPoint, Vec2(0, 0));
    EXPECT_FLOAT_EQ(placed[at(Slice::LEFT)].scaleY, 4);
    EXPECT_FLOAT_EQ(placed[at(Slice::LEFT)].scaleX, 1);
}

TEST(NineSliceGeometry, EmptyColumnsAndRowsCutNothingThereAndStillLayOut) {
    struct Case {
        const char* name;
        Rect insets;
        Slice emptied;
        Size content;
        // Where the top-right corner goes, and the edge scales.
        Vec2 topRight;
        float scaleX;
        float scaleY;
    };
    const Case cases[] = {
        // A right column of width 0: the other slices carry on.
        {"no right column", Rect(10, 10, 20, 10), Slice::RIGHT, Size(50, 30), Vec2(50, 20), 2.0f, 1.0f},
        // An empty centre column: the corners take their size, what is between them stays
        // empty, and nothing is divided by zero.
        {"no centre column", Rect(15, 10, 0, 10), Slice::TOP, Size(50, 30), Vec2(35, 20), 0.0f, 1.0f},
        {"no centre row", Rect(10, 15, 10, 0), Slice::LEFT, Size(30, 44), Vec2(20, 29), 1.0f, 0.0f},
        {"no centre at all", Rect(15, 15, 0, 0), Slice::CENTER, Size(31, 31), Vec2(16, 16), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cut = cutNineSlices(plainPicture(c.insets));
        const Rect& emptied = cut.textureRects[at(c.emptied)];
        EXPECT_TRUE(emptied.size.width <= 0 || emptied.size.height <= 0);
        const auto placed = layoutNineSlices(cut, c.content);
        for (const auto& slice : placed) {
            ASSERT_TRUE(std::isfinite(slice.position.x) && std::isfinite(slice.position.y));
            ASSERT_TRUE(std::isfinite(slice.scaleX) && std::isfinite(slice.scaleY));
        }
        EXPECT_EQ(placed[at(Slice::TOP_RIGHT)].position, c.topRight);
        EXPECT_FLOAT_EQ(placed[at(Slice::TOP)].scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(placed[at(Slice::LEFT)].scaleY, c.scaleY);
    }
}

TEST(NineSliceGeometry, ContentSmallerThanTheCornersMirrorsTheMiddle) {
    const auto placed = layoutNineSlices(cutNineSlices(plainPicture(Rect::ZERO)), Size(16, 30));
    EXPECT_FLOAT_EQ(placed[at(Slice::CENTER)].scaleX, -0.4f);
    EXPECT_EQ(placed[at(Slice::TOP_RIGHT)].position.x, 6);
}

} // namespace
