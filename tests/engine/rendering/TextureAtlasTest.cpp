/*
 * Tests the texture atlas against a live GL context. SetUp builds a 2 x 2 texture of four colours
 * and fetches the no-MVP position-texture-colour program. Each test fills an atlas with quads that
 * each cover one of four vertical slots of the frame, draws them, and reads the pixels back. The
 * upload path is chosen by forcing vertex array object support on or off, and the mapped upload
 * can be made to fail by swapping the GL map function pointer. A GL call log and the renderer's
 * draw statistics check the calls and vertex counts of each draw, and TearDown fails any test that
 * leaves a GL error pending.
 */
#include "engine/rendering/TextureAtlas.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Mat4.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLProgramCache.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "tests/engine/rendering/GLProgramFixtures.h"
#include "tests/support/GLCallLog.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace gl = engine::gl;
using engine::Color4B;
using engine::Tex2F;
using engine::TextureAtlas;
using engine::V3F_C4B_T2F_Quad;
using programtest::Owned;
using testsupport::GLCallLog;

// The 2 x 2 texture: its texels, sampled at their centres.
constexpr Tex2F kRedTexel{0.25f, 0.25f};
constexpr Tex2F kGreenTexel{0.75f, 0.25f};
constexpr Tex2F kBlueTexel{0.25f, 0.75f};
constexpr Tex2F kWhiteTexel{0.75f, 0.75f};
constexpr Color4B kWhite{255, 255, 255, 255};

// The frame is split into four vertical slots; a quad fills one slot over the full height.
constexpr int kSlots = 4;

// Slot n spans clip x from -1 + 2n/4 to 0.5 further right, so slot 1 covers -0.5 to 0. All four
// corners use one texel centre, so sampling gives that texel alone and the quad is one flat colour
// times the vertex colour.
V3F_C4B_T2F_Quad slotQuad(int slot, Tex2F texel, Color4B color = kWhite) {
    const float left = -1.0f + 2.0f * slot / kSlots;
    const float right = left + 2.0f / kSlots;
    V3F_C4B_T2F_Quad quad;
    quad.tl = {{left, 1, 0}, color, texel};
    quad.bl = {{left, -1, 0}, color, texel};
    quad.tr = {{right, 1, 0}, color, texel};
    quad.br = {{right, -1, 0}, color, texel};
    return quad;
}

using Rgba = std::array<int, 4>;
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
// Yellow is the white texel tinted by a vertex colour of (255, 255, 0). Nothing is the transparent
// black that beginFrame clears to.
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kNothing{0, 0, 0, 0};

// Compares raw bytes, so quads must match bit for bit, padding included. The test quads come from
// slotQuad or zero initialisation.
bool sameQuad(const V3F_C4B_T2F_Quad& a, const V3F_C4B_T2F_Quad& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Forces the capabilities for one upload path; the mapping can be refused on top.
struct UploadPath {
    const char* name;
    bool vertexArrayObjects;
    bool refuseMapping;
};

// A capture-less lambda converts to the plain function pointer. Returning null makes every mapping
// attempt fail, which drives the atlas onto its glBufferSubData fallback.
PFNGLMAPBUFFEROESPROC refusingMap() {
    return [](GLenum, GLenum) -> void* { return nullptr; };
}

class TextureAtlasTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        programtest::useIdentityMatrices();
        renderer_ = engine::Director::getInstance()->getRenderer();

        // Rows bottom-first: red, green / blue, white.
        const std::uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        texture_.reset(new engine::Texture2D());
        texture_->setAliasTexParameters();
        // ASSERT in SetUp stops the test body from running on a texture that failed to upload.
        ASSERT_TRUE(
            texture_->initWithData(texels, sizeof texels, engine::PixelFormat::RGBA8888, 2, 2, engine::Size(2, 2)));
        program_ =
            engine::GLProgramCache::getInstance()->getGLProgram(engine::program_keys::kPositionTextureColorNoMvp);
        ASSERT_NE(program_, nullptr);
    }
    void TearDown() override { EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    // Cached GL state is dropped before the capabilities change, so bindings remembered under the
    // previous path are not skipped. False means the capabilities could not be forced, and callers
    // ASSERT on it.
    bool usePath(const UploadPath& path) {
        engine::GL::invalidateStateCache();
        return testsupport::applyGLCapabilities({path.vertexArrayObjects, true});
    }

    Owned<TextureAtlas> makeAtlas(ssize_t capacity) {
        Owned<TextureAtlas> atlas(new TextureAtlas());
        // EXPECT rather than ASSERT, so a failed init is reported and the test carries on with the
        // atlas as it is.
        EXPECT_TRUE(atlas->initWithTexture(texture_.get(), capacity));
        return atlas;
    }

    // What a batch command does before the atlas draws: a clean frame, the program current with
    // identity matrices (positions are clip coordinates), blending off.
    void beginFrame() {
        gl::glViewport(0, 0, testsupport::kGLFrameWidth, testsupport::kGLFrameHeight);
        gl::glClearColor(0, 0, 0, 0);
        gl::glClear(GL_COLOR_BUFFER_BIT);
        engine::GL::blendFunc(GL_ONE, GL_ZERO);
        program_->use();
        program_->setUniformsForBuiltins(engine::Mat4::IDENTITY);
        // Statistics are reset only here. Draws made after one beginFrame accumulate, as the third
        // check in the first test relies on.
        renderer_->clearDrawStats();
    }

    // Checks two points of each slot, one in each triangle of a quad, against the colours.
    void expectSlots(const std::array<Rgba, kSlots>& expected, const std::string& context) {
        const host::FramePixels frame = readFrame();
        ASSERT_EQ(frame.width, testsupport::kGLFrameWidth);
        // Points sit at a quarter and three quarters of the slot width and frame height. For a
        // slot width w, slot 1 is probed at x = w + w/4 and x = w + 3w/4, so both triangles of the
        // quad are covered.
        const int slotWidth = frame.width / kSlots;
        for (int slot = 0; slot < kSlots; ++slot) {
            const int upperLeft[] = {slot * slotWidth + slotWidth / 4, frame.height / 4};
            const int lowerRight[] = {slot * slotWidth + slotWidth * 3 / 4, frame.height * 3 / 4};
            for (const int* point : {upperLeft, lowerRight}) {
                SCOPED_TRACE(context + ", slot " + std::to_string(slot) + " at x " + std::to_string(point[0]));
                const Rgba& rgba = expected[slot];
                programtest::expectPixel(frame.at(point[0], point[1]), rgba[0], rgba[1], rgba[2], rgba[3]);
            }
        }
    }

    void expectQuads(TextureAtlas& atlas, const std::vector<V3F_C4B_T2F_Quad>& expected, const std::string& context) {
        // ASSERT returns from the helper before the loop can index past the atlas's total.
        ASSERT_EQ(atlas.getTotalQuads(), static_cast<ssize_t>(expected.size())) << context;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_TRUE(sameQuad(atlas.getQuads()[i], expected[i])) << context << ", quad " << i;
        }
    }

    engine::Renderer* renderer_ = nullptr;
    Owned<engine::Texture2D> texture_;
    engine::GLProgram* program_ = nullptr;
};

TEST_F(TextureAtlasTest, DrawsItsQuadsWithOneCallInEveryUploadPathAndUploadsOnlyChanges) {
    // The second path is the first one with every map call returning null.
    const UploadPath paths[] = {{"vertex array object, mapped upload", true, false},
                                {"vertex array object, mapping refused", true, true},
                                {"plain buffers", false, false}};
    for (const UploadPath& path : paths) {
        SCOPED_TRACE(path.name);
        ASSERT_TRUE(usePath(path));
        Owned<TextureAtlas> atlas = makeAtlas(4);
        const V3F_C4B_T2F_Quad red = slotQuad(0, kRedTexel);
        const V3F_C4B_T2F_Quad green = slotQuad(1, kGreenTexel);
        const V3F_C4B_T2F_Quad yellowTint = slotQuad(2, kWhiteTexel, Color4B{255, 255, 0, 255});
        atlas->updateQuad(&red, 0);
        atlas->updateQuad(&green, 1);
        atlas->updateQuad(&yellowTint, 2);

        // Saved here and restored after the logged scope, so later paths and tests map through the
        // real function again.
        const PFNGLMAPBUFFEROESPROC realMap = gl::glMapBufferOES;
        if (path.refuseMapping) {
            gl::glMapBufferOES = refusingMap();
        }
        {
            GLCallLog log;
            beginFrame();
            // Drops the calls beginFrame made, so the counts below cover drawQuads alone.
            log.clear();
            atlas->drawQuads();
            EXPECT_EQ(log.count("glDrawElements"), 1);
            // Three quads at six indices each give a count of 18. A null offset means the indices
            // come from a bound element buffer, not from client memory.
            EXPECT_NE(std::find(log.calls().begin(), log.calls().end(),
                                GLCallLog::call("glDrawElements", GL_TRIANGLES, 18, GL_UNSIGNED_SHORT,
                                                static_cast<const void*>(nullptr))),
                      log.calls().end());
            // Mapping is attempted only on the vertex array object path. A refused map, and the
            // plain buffer path, each upload with exactly one glBufferSubData.
            EXPECT_EQ(log.count("glMapBufferOES"), path.vertexArrayObjects ? 1 : 0);
            EXPECT_EQ(log.count("glBufferSubData"), path.vertexArrayObjects && !path.refuseMapping ? 0 : 1);
            EXPECT_EQ(renderer_->getDrawnBatches(), 1u);
            EXPECT_EQ(renderer_->getDrawnVertices(), 18u);
            expectSlots({kRed, kGreen, kYellow, kNothing}, "first draw");

            // Unchanged quads are not uploaded again.
            log.clear();
            atlas->drawQuads();
            EXPECT_EQ(log.count("glDrawElements"), 1);
            // Second draw with no edits in between: zero buffer writes of any kind.
            EXPECT_EQ(log.count("glBufferData") + log.count("glBufferSubData") + log.count("glMapBufferOES"), 0);

            // Nothing to draw: no GL call, nothing counted.
            log.clear();
            // Zero quads from index 2. Batches and vertices stay at the two earlier draws: 2 and 2
            // x 18 = 36.
            atlas->drawNumberOfQuads(0, 2);
            EXPECT_TRUE(log.calls().empty());
            EXPECT_EQ(renderer_->getDrawnBatches(), 2u);
            EXPECT_EQ(renderer_->getDrawnVertices(), 36u);
        }
        gl::glMapBufferOES = realMap;
    }
}

TEST_F(TextureAtlasTest, InsertionRemovalAndResizingKeepTheQuadsInOrderForDrawing) {
    const V3F_C4B_T2F_Quad a = slotQuad(0, kRedTexel);
    const V3F_C4B_T2F_Quad b = slotQuad(1, kGreenTexel);
    const V3F_C4B_T2F_Quad c = slotQuad(2, kBlueTexel);
    const V3F_C4B_T2F_Quad d = slotQuad(3, kGreenTexel);
    const V3F_C4B_T2F_Quad e = slotQuad(1, kWhiteTexel, Color4B{255, 255, 0, 255});
    const V3F_C4B_T2F_Quad zero{};

    // Only unrefused paths: this test checks quad order and pixels, not the upload calls.
    for (const UploadPath& path :
         {UploadPath{"vertex array object", true, false}, UploadPath{"plain buffers", false, false}}) {
        SCOPED_TRACE(path.name);
        ASSERT_TRUE(usePath(path));
        Owned<TextureAtlas> atlas = makeAtlas(4);

        struct Step {
            const char* what;
            std::function<void()> edit;
            std::vector<V3F_C4B_T2F_Quad> quads;
        };
        // Each step applies its edit, then checks the full quad list. Inserting shifts later quads
        // right, and removing shifts them left, so {c, d, a, b} minus index 1 becomes {c, a, b}.
        const Step steps[] = {
            {"update 0 and 1",
             [&] {
                 atlas->updateQuad(&a, 0);
                 atlas->updateQuad(&b, 1);
             },
             {a, b}},
            {"insert at 0", [&] { atlas->insertQuad(&c, 0); }, {c, a, b}},
            {"insert at 1, now full", [&] { atlas->insertQuad(&d, 1); }, {c, d, a, b}},
            {"remove 1", [&] { atlas->removeQuadAtIndex(1); }, {c, a, b}},
            {"remove the last", [&] { atlas->removeQuadAtIndex(2); }, {c, a}},
            {"insert at the end", [&] { atlas->insertQuad(&e, 2); }, {c, a, e}},
        };
        for (const Step& step : steps) {
            step.edit();
            expectQuads(*atlas, step.quads, step.what);
        }
        beginFrame();
        atlas->drawQuads();
        // Final order is c, a, e: a is red in slot 0, e yellow in slot 1, c blue in slot 2, and no
        // quad covers slot 3.
        expectSlots({kRed, kYellow, kBlue, kNothing}, "after the edits");

        // Growing keeps the quads and zeroes the new room; the buffers follow the new size.
        ASSERT_TRUE(atlas->resizeCapacity(8));
        EXPECT_EQ(atlas->getCapacity(), 8);
        expectQuads(*atlas, {c, a, e}, "grown to 8");
        // Quad 3 is past the total but inside the old capacity: only the new room is zeroed.
        for (int i = 4; i < 8; ++i) {
            EXPECT_TRUE(sameQuad(atlas->getQuads()[i], zero)) << "quad " << i;
        }
        beginFrame();
        atlas->drawQuads();
        expectSlots({kRed, kYellow, kBlue, kNothing}, "grown to 8");

        // Shrinking below the total drops the quads past the end; growing again brings zeros.
        ASSERT_TRUE(atlas->resizeCapacity(2));
        expectQuads(*atlas, {c, a}, "shrunk to 2");
        ASSERT_TRUE(atlas->resizeCapacity(8));
        expectQuads(*atlas, {c, a}, "grown back to 8");
        // Writing at index 5 raises the total to 6, with indices 2 to 4 holding zeroed quads.
        atlas->updateQuad(&e, 5);
        expectQuads(*atlas, {c, a, zero, zero, zero, e}, "update at 5 covers the quads before it");
        beginFrame();
        atlas->drawQuads();
        // The zero quads have every corner at the origin, so they have no area and add no pixels.
        // The frame matches the earlier draws.
        expectSlots({kRed, kYellow, kBlue, kNothing}, "six quads, three of them zero");

        // A range starts at its own quad.
        beginFrame();
        // One quad starting at index 5, which is e alone, so only slot 1 turns yellow: 1 quad x 6
        // = 6 vertices.
        atlas->drawNumberOfQuads(1, 5);
        expectSlots({kNothing, kYellow, kNothing, kNothing}, "quad 5 alone");
        EXPECT_EQ(renderer_->getDrawnVertices(), 6u);

        atlas->removeAllQuads();
        EXPECT_EQ(atlas->getTotalQuads(), 0);
        beginFrame();
        atlas->drawQuads();
        // An empty atlas issues no draw, so no batch is counted.
        EXPECT_EQ(renderer_->getDrawnBatches(), 0u);
    }
}

TEST_F(TextureAtlasTest, FailedAllocationsLeaveNoTextureOrAnEmptyAtlasAndTheDescriptionCountsQuads) {
    // More quads than memory can hold: the byte count alone overflows.
    constexpr ssize_t kImpossible = ssize_t{1} << 60;
    // Taken before any atlas exists, so the checks below see exactly what each atlas retains.
    const std::uint32_t references = texture_->getReferenceCount();
    {
        Owned<TextureAtlas> atlas(new TextureAtlas());
        // A failed init must neither keep the texture pointer nor hold a reference to it.
        EXPECT_FALSE(atlas->initWithTexture(texture_.get(), kImpossible));
        EXPECT_EQ(atlas->getTexture(), nullptr);
        EXPECT_EQ(texture_->getReferenceCount(), references);
    }

    Owned<TextureAtlas> atlas = makeAtlas(12);
    // A successful init holds one reference to the texture.
    EXPECT_EQ(texture_->getReferenceCount(), references + 1);
    const V3F_C4B_T2F_Quad quad = slotQuad(0, kRedTexel);
    for (int i = 0; i < 12; ++i) {
        atlas->updateQuad(&quad, i);
    }
    // The description reports the total quad count, here 12 after filling every index.
    EXPECT_EQ(atlas->getDescription(), "<TextureAtlas | totalQuads = 12>");

    // A failed resize leaves a usable but empty atlas, with total and capacity both 0, rather than
    // the old quads.
    EXPECT_FALSE(atlas->resizeCapacity(kImpossible));
    EXPECT_EQ(atlas->getTotalQuads(), 0);
    EXPECT_EQ(atlas->getCapacity(), 0);
    beginFrame();
    atlas->drawQuads();
    EXPECT_EQ(renderer_->getDrawnBatches(), 0u);

    // The empty atlas can grow again and draw.
    ASSERT_TRUE(atlas->resizeCapacity(1));
    atlas->updateQuad(&quad, 0);
    beginFrame();
    atlas->drawQuads();
    expectSlots({kRed, kNothing, kNothing, kNothing}, "regrown after the failure");
}

} // namespace
