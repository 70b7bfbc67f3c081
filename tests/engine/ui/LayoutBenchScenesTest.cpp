// The layout benchmark compares like with like: the sprites draw the same pixels in a scissor,
// a stencil or an unclipped layout covering the frame, and the arrangements it times place every
// widget (the whole reverse chain included).

#include "bench/LayoutScenes.h"
#include "engine/rendering/Renderer.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

namespace {

class LayoutBenchScenesTest : public spritetest::SpriteGLTest {
protected:
    host::FramePixels draw(layoutbench::Clipping clipping) {
        const engine::Size area(testsupport::kGLFrameWidth, testsupport::kGLFrameHeight);
        return drawFrame(layoutbench::buildClippedSpriteScene(makeTexture(30, 30, spritetest::quadrants(30)), 40,
                                                              clipping, area));
    }
    std::uint64_t drawCalls() const { return director->getRenderer()->getDrawnBatches(); }
};

TEST_F(LayoutBenchScenesTest, SpritesDrawAlikeWhateverTheLayoutClipsWith) {
    const host::FramePixels unclipped = draw(layoutbench::Clipping::None);
    EXPECT_EQ(drawCalls(), 1u);
    EXPECT_EQ(draw(layoutbench::Clipping::Scissor).rgba, unclipped.rgba);
    EXPECT_EQ(drawCalls(), 1u);
    // The stencil adds its full-frame clear and its shape.
    EXPECT_EQ(draw(layoutbench::Clipping::Stencil).rgba, unclipped.rgba);
    EXPECT_EQ(drawCalls(), 3u);
}

TEST_F(LayoutBenchScenesTest, ArrangementsPlaceEveryWidget) {
    engine::ui::Layout* row = layoutbench::buildRow(30);
    row->forceDoLayout();
    // Each widget's left edge one point past the previous widget's right edge plus its margin.
    const auto& widgets = row->getChildren();
    for (ssize_t i = 0; i < widgets.size(); ++i) {
        EXPECT_FLOAT_EQ(widgets.at(i)->getPositionX(), 3 + 6 * static_cast<float>(i));
    }
    engine::ui::Layout* chain = layoutbench::buildReverseChain(30);
    chain->forceDoLayout();
    // Listed last link first: child k is link 29 - k.
    const auto& links = chain->getChildren();
    for (ssize_t k = 0; k < links.size(); ++k) {
        EXPECT_FLOAT_EQ(links.at(k)->getPositionX(), 4 * static_cast<float>(29 - k));
    }
}

} // namespace
