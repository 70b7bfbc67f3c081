// The three arrangements a layout makes of its children: a row by vertical gravity, a column by
// horizontal gravity, and relative placement against the container or a named sibling, with the
// elements each one skips.

#include "engine/ui/RelativeLayoutManager.h"
#include "tests/engine/ui/LayoutFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace layouttest;
using Gravity = LinearLayoutParameter::LinearGravity;
using Align = RelativeLayoutParameter::RelativeAlign;

class LayoutManagerTest : public widgettest::WidgetTest {};

TEST_F(LayoutManagerTest, RowHonoursOnlyTheVerticalGravitiesAndSkipsWhatItCannotPlace) {
    Layout* row = sizedLayout(Layout::Type::HORIZONTAL, Size(800, 200));
    scene->addChild(row);
    // Every other value, out-of-range ones included, keeps the top edge.
    struct Case {
        Gravity gravity;
        float y;
    };
    const Case cases[] = {
        {Gravity::NONE, 180},   {Gravity::LEFT, 180},           {Gravity::TOP, 180},
        {Gravity::RIGHT, 180},  {Gravity::BOTTOM, 10},          {Gravity::CENTER_VERTICAL, 95},
        {Gravity::CENTER_HORIZONTAL, 180}, {static_cast<Gravity>(7), 180}, {static_cast<Gravity>(-1), 180},
    };
    std::vector<Widget*> placed;
    for (const Case& c : cases) {
        Widget* widget = sizedWidget(Size(50, 30));
        row->addChild(widget);
        linearOf(widget)->setGravity(c.gravity);
        linearOf(widget)->setMargin(Margin(10, 5, 5, 0));
        placed.push_back(widget);
        // Neither a plain node nor a widget whose current parameter is relative moves the row on.
        row->addChild(eventtest::PlainNode::create());
    }
    Widget* relative = sizedWidget(Size(50, 30), Vec2::ANCHOR_MIDDLE, Vec2(7, 7));
    row->addChild(relative);
    relative->setLayoutParameter(RelativeLayoutParameter::create());

    row->forceDoLayout();
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        // Each left edge lies its left margin beyond the previous right edge plus right margin.
        EXPECT_TRUE(near(placed[i]->getPosition(), Vec2(35 + 65 * static_cast<float>(i), cases[i].y)));
    }
    EXPECT_TRUE(near(relative->getPosition(), Vec2(7, 7)));
}

TEST_F(LayoutManagerTest, ColumnHonoursOnlyTheHorizontalGravitiesAndLeavesPercentagesAlone) {
    Layout* column = sizedLayout(Layout::Type::VERTICAL, Size(100, 200));
    scene->addChild(column);
    struct Case {
        Gravity gravity;
        float x;  // of a 40 x 30 widget anchored at its lower-left corner
    };
    const Case cases[] = {
        {Gravity::CENTER_HORIZONTAL, 30}, {Gravity::CENTER_HORIZONTAL, 30}, {Gravity::RIGHT, 60},
        {Gravity::LEFT, 0},               {Gravity::BOTTOM, 0},             {static_cast<Gravity>(9), 0},
    };
    std::vector<Widget*> placed;
    for (const Case& c : cases) {
        Widget* widget = sizedWidget(Size(40, 30), Vec2::ZERO);
        column->addChild(widget);
        linearOf(widget)->setGravity(c.gravity);
        linearOf(widget)->setMargin(Margin(0, 5, 0, 5));
        widget->setPositionPercent(Vec2(0.5f, 0.5f));
        placed.push_back(widget);
    }
    column->forceDoLayout();
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        // Each top edge lies its top margin below the previous bottom edge less bottom margin.
        EXPECT_TRUE(near(placed[i]->getPosition(), Vec2(cases[i].x, 165 - 40 * static_cast<float>(i))));
        // The node's own position setter: the fractions stay as they were.
        EXPECT_TRUE(near(placed[i]->getPositionPercent(), Vec2(0.5f, 0.5f)));
    }
}

/// A 300 x 200 relative layout holding a 60 x 40 sibling "t" at its centre (edges 120, 180,
/// 80, 120) and, after it, a 20 x 10 widget anchored at (0.25, 0.75) with margins left 1, top 2,
/// right 3, bottom 4, placed by `align` against "t" or against the layout.
struct RelativePair {
    Layout* layout;
    Widget* sibling;
    Widget* widget;
};

RelativePair relativePair(engine::Node* parent, Align align, const std::string& target) {
    Layout* layout = sizedLayout(Layout::Type::RELATIVE, Size(300, 200));
    parent->addChild(layout);
    Widget* sibling = sizedWidget(Size(60, 40));
    layout->addChild(sibling);
    relativeOf(sibling)->setAlign(Align::PARENT_CENTER);
    relativeOf(sibling)->setOwnName("t");
    Widget* widget = sizedWidget(Size(20, 10), Vec2(0.25f, 0.75f), Vec2(-50, -50));
    layout->addChild(widget);
    relativeOf(widget)->setAlign(align);
    relativeOf(widget)->setTargetName(target);
    relativeOf(widget)->setMargin(Margin(1, 2, 3, 4));
    layout->forceDoLayout();
    return {layout, sibling, widget};
}

TEST_F(LayoutManagerTest, RelativeAlignsPlaceAgainstTheContainerOrTheSiblingWithTheirMargins) {
    const Vec2 expected[] = {
        // Against the container.
        {6, 195.5f}, {6, 195.5f}, {145, 195.5f}, {282, 195.5f}, {6, 102.5f}, {145, 102.5f}, {282, 102.5f},
        {6, 11.5f}, {145, 11.5f}, {282, 11.5f},
        // Against the sibling: above, to its left, to its right, below.
        {126, 131.5f}, {145, 131.5f}, {162, 131.5f}, {102, 115.5f}, {102, 102.5f}, {102, 91.5f},
        {186, 115.5f}, {186, 102.5f}, {186, 91.5f}, {126, 75.5f}, {145, 75.5f}, {162, 75.5f},
    };
    for (int align = 0; align < 22; ++align) {
        SCOPED_TRACE(align);
        const RelativePair pair = relativePair(scene, static_cast<Align>(align), align >= 10 ? "t" : "");
        EXPECT_TRUE(near(pair.sibling->getPosition(), Vec2(150, 100)));
        EXPECT_TRUE(near(pair.widget->getPosition(), expected[align]));
        EXPECT_TRUE(relativeOf(pair.widget)->isPlaced());
    }
    // Out of range: placed at the origin without margins. A sibling align naming no sibling:
    // at the origin with its margins (ABOVE_CENTERED moves up by the bottom margin).
    struct Case {
        int align;
        const char* target;
        Vec2 position;
    };
    const Case cases[] = {{22, "t", Vec2(0, 0)},
                          {-1, "", Vec2(0, 0)},
                          {static_cast<int>(Align::ABOVE_CENTERED), "", Vec2(0, 4)},
                          {static_cast<int>(Align::BELOW_RIGHT_ALIGNED), "nobody", Vec2(-3, -2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        const RelativePair pair = relativePair(scene, static_cast<Align>(c.align), c.target);
        EXPECT_TRUE(near(pair.widget->getPosition(), c.position));
    }
}

TEST_F(LayoutManagerTest, RelativeChainListedInReverseIsPlacedOneLinkPerPass) {
    // Five 20 x 10 widgets, each right of the one before it; listed last link first, so each pass
    // can place only the next link. Between them, elements the arrangement leaves alone.
    Layout* layout = sizedLayout(Layout::Type::RELATIVE, Size(300, 200));
    scene->addChild(layout);
    constexpr int kLinks = 5;
    Widget* links[kLinks] = {};
    for (int i = kLinks - 1; i >= 0; --i) {
        links[i] = sizedWidget(Size(20, 10), Vec2::ZERO, Vec2(-1, -1));
        layout->addChild(links[i]);
        RelativeLayoutParameter* parameter = relativeOf(links[i]);
        parameter->setOwnName(std::to_string(i));
        parameter->setAlign(i == 0 ? Align::PARENT_TOP_LEFT : Align::RIGHT_OF_CENTERED);
        parameter->setTargetName(i == 0 ? "" : std::to_string(i - 1));
        layout->addChild(eventtest::PlainNode::create());
    }
    Widget* linear = sizedWidget(Size(20, 10), Vec2::ZERO, Vec2(-1, -1));
    layout->addChild(linear);
    linear->setLayoutParameter(LinearLayoutParameter::create());

    layout->forceDoLayout();
    for (int i = 0; i < kLinks; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(near(links[i]->getPosition(), Vec2(20 * static_cast<float>(i), 190)));
    }
    EXPECT_TRUE(near(linear->getPosition(), Vec2(-1, -1)));
}

TEST_F(LayoutManagerTest, RelativeWidgetsNamingThemselvesOrEachOtherKeepTheirPositions) {
    Layout* layout = sizedLayout(Layout::Type::RELATIVE, Size(300, 200));
    scene->addChild(layout);
    struct Named {
        const char* own;
        const char* target;
    };
    const Named named[] = {{"self", "self"}, {"a", "b"}, {"b", "a"}};
    std::vector<Widget*> widgets;
    for (const Named& n : named) {
        Widget* widget = sizedWidget(Size(20, 10), Vec2::ZERO, Vec2(42, 24));
        layout->addChild(widget);
        relativeOf(widget)->setAlign(Align::BELOW_CENTERED);
        relativeOf(widget)->setOwnName(n.own);
        relativeOf(widget)->setTargetName(n.target);
        widgets.push_back(widget);
    }
    layout->forceDoLayout();
    for (Widget* widget : widgets) {
        EXPECT_TRUE(near(widget->getPosition(), Vec2(42, 24)));
        EXPECT_FALSE(relativeOf(widget)->isPlaced());
    }
}

TEST(LayoutParameterTest, CloneCopiesItsOwnKindsFieldsButNeverThePlacedFlag) {
    LinearLayoutParameter* linear = LinearLayoutParameter::create();
    linear->setMargin(Margin(1, 2, 3, 4));
    linear->setGravity(Gravity::CENTER_VERTICAL);
    auto* linearCopy = dynamic_cast<LinearLayoutParameter*>(linear->clone());
    ASSERT_NE(linearCopy, nullptr);
    EXPECT_EQ(linearCopy->getMargin(), Margin(1, 2, 3, 4));
    EXPECT_EQ(linearCopy->getGravity(), Gravity::CENTER_VERTICAL);

    RelativeLayoutParameter* relative = RelativeLayoutParameter::create();
    relative->setMargin(Margin(5, 6, 7, 8));
    relative->setAlign(Align::LEFT_OF_CENTERED);
    relative->setOwnName("own");
    relative->setTargetName("target");
    relative->setPlaced(true);
    auto* relativeCopy = dynamic_cast<RelativeLayoutParameter*>(relative->clone());
    ASSERT_NE(relativeCopy, nullptr);
    EXPECT_EQ(relativeCopy->getAlign(), Align::LEFT_OF_CENTERED);
    EXPECT_EQ(relativeCopy->getOwnName(), "own");
    EXPECT_EQ(relativeCopy->getTargetName(), "target");
    EXPECT_FALSE(relativeCopy->isPlaced());

    // Across kinds only the margin goes over.
    relativeCopy->copyProperties(linear);
    EXPECT_EQ(relativeCopy->getMargin(), Margin(1, 2, 3, 4));
    EXPECT_EQ(relativeCopy->getAlign(), Align::LEFT_OF_CENTERED);
    EXPECT_EQ(relativeCopy->getOwnName(), "own");
}

} // namespace
