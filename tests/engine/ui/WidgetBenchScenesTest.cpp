// The widget benchmark compares like with like: sprites draw the same pixels with the same draw
// calls inside a scroll view as in a plain layer, and the nine-slice boxes batch into the draw
// calls and vertices of the plain sprites set beside them.

#include "bench/WidgetScenes.h"
#include "engine/rendering/Renderer.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class WidgetBenchScenesTest : public spritetest::SpriteGLTest {
protected:
    engine::Texture2D* texture() { return makeTexture(30, 30, spritetest::quadrants(30)); }
    std::uint64_t drawCalls() const { return director->getRenderer()->getDrawnBatches(); }
    std::uint64_t vertices() const { return director->getRenderer()->getDrawnVertices(); }

    const engine::Size area{testsupport::kGLFrameWidth, testsupport::kGLFrameHeight};
};

TEST_F(WidgetBenchScenesTest, SpritesInAScrollViewDrawAsInAPlainLayer) {
    const host::FramePixels plain =
        drawFrame(widgetbench::buildSpriteScene(texture(), 40, widgetbench::SpriteHolder::PlainLayer, area));
    const std::uint64_t plainDraws = drawCalls();
    const host::FramePixels scrolled =
        drawFrame(widgetbench::buildSpriteScene(texture(), 40, widgetbench::SpriteHolder::ScrollView, area));
    EXPECT_EQ(drawCalls(), plainDraws);
    EXPECT_EQ(drawCalls(), 1u);
    EXPECT_EQ(scrolled.rgba, plain.rgba);
}

TEST_F(WidgetBenchScenesTest, NineSliceBoxesBatchLikeThePlainSpritesBesideThem) {
    std::vector<engine::ui::Scale9Sprite*> boxes;
    engine::Scene* boxScene = widgetbench::buildNineSliceScene(texture(), 12, area, &boxes);
    drawFrame(boxScene);
    widgetbench::resizeBoxes(boxes, 0);
    drawFrame(boxScene);
    const std::uint64_t boxDraws = drawCalls();
    const std::uint64_t boxVertices = vertices();
    EXPECT_TRUE(boxes.front()->getContentSize().equals(engine::Size(widgetbench::kBoxLarge, widgetbench::kBoxLarge)));
    // The boxes go with their scene.
    boxes.clear();
    drawFrame(widgetbench::buildSliceSpriteScene(texture(), 12, area));
    EXPECT_EQ(boxDraws, 1u);
    EXPECT_EQ(drawCalls(), boxDraws);
    EXPECT_EQ(vertices(), boxVertices);
}

} // namespace
