// The renderer benchmark compares like with like: the engine and the hand-written loop draw the
// same quad field to the same pixels, with the draw calls the benchmark reports.

#include "bench/RendererQuads.h"
#include "tests/engine/rendering/RendererFixture.h"

#include <gtest/gtest.h>

namespace {

using renderertest::RendererTest;

TEST_F(RendererTest, TheBenchmarkEngineAndRawLoopsDrawTheSameFrame) {
    struct Case {
        int quads;
        std::uint64_t engineDraws;
        std::uint64_t rawDraws;
    };
    // Above 16384 quads both split: the engine at its batch limit, the raw loop at its index limit.
    for (const Case& c : {Case{1000, 1, 1}, Case{20000, 2, 2}}) {
        SCOPED_TRACE(c.quads);
        const benchquads::QuadField field =
            benchquads::makeQuadField(c.quads, renderertest::kWidth, renderertest::kHeight);
        const GLuint texture = benchquads::makeWhiteTexture();

        engine::gl::glClear(GL_COLOR_BUFFER_BIT);
        {
            benchquads::EngineDrawer engineDrawer(field, texture, renderertest::kWidth, renderertest::kHeight);
            EXPECT_EQ(engineDrawer.drawFrame(), c.engineDraws);
        }
        const host::FramePixels engineFrame = readFrame();
        engine::gl::glClear(GL_COLOR_BUFFER_BIT);
        {
            benchquads::RawDrawer rawDrawer(field, texture, renderertest::kWidth, renderertest::kHeight);
            EXPECT_EQ(rawDrawer.drawFrame(), c.rawDraws);
        }
        const host::FramePixels rawFrame = readFrame();
        engine::GL::deleteTexture(texture);

        // The last sprite's colour shows at its cell: something was drawn, and the same thing.
        const int last = (c.quads - 1) % (renderertest::kWidth * renderertest::kHeight);
        const std::uint8_t* lastPixel = pixelAt(rawFrame, last % renderertest::kWidth, last / renderertest::kWidth);
        EXPECT_EQ(lastPixel[3], 255);
        EXPECT_TRUE(engineFrame.rgba == rawFrame.rgba);
    }
}

} // namespace
