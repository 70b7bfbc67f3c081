// What the renderer draws: pixels read back from both vertex upload paths, from a batch
// command's atlas and from a primitive; the order of global Z orders and of group commands; the
// depth state around a queue; and commands that queue more commands while they are drawn.

#include "engine/rendering/BatchCommand.h"
#include "engine/rendering/CustomCommand.h"
#include "engine/rendering/GLProgramCache.h"
#include "engine/rendering/GroupCommand.h"
#include "engine/rendering/Primitive.h"
#include "engine/rendering/PrimitiveCommand.h"
#include "engine/rendering/QuadCommand.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureAtlas.h"
#include "engine/rendering/TrianglesCommand.h"
#include "engine/scene/Scene.h"
#include "tests/engine/rendering/RendererFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::CustomCommand;
using engine::Mat4;
using engine::QuadCommand;
using engine::Renderer;
using engine::TrianglesCommand;
using programtest::expectPixel;
using renderertest::RendererTest;

// Stands in for a failing driver: the mapping returns no pointer.
void* failingMap(GLenum, GLenum) {
    // Swapped in for glMapBufferOES so the mapped upload gets no pointer.
    return nullptr;
}

// A model-view that moves by (x, y) and leaves z unchanged.
Mat4 translation(float x, float y) {
    Mat4 matrix;
    Mat4::createTranslation(x, y, 0, &matrix);
    return matrix;
}

// The same four commands are drawn on three paths, and each path must give identical pixels and
// counters.
TEST_F(RendererTest, QuadsTrianglesAndCustomCommandsDrawTheirPixelsOnEveryUploadPath) {
    struct Path {
        const char* name;
        bool vertexArrayObjects;
        bool failMapping;
    };
    // The second path keeps VAOs but forces mapping to fail; the plain-buffer path never swaps the
    // mapping function.
    const Path paths[] = {{"VAO, mapped upload", true, false},
                          {"VAO, mapping fails", true, true},
                          {"plain buffers", false, false}};
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        std::unique_ptr<Renderer> renderer = makeRenderer(path.vertexArrayObjects);
        // The function pointer is global, so it is saved here and restored after the frame is
        // read, before any later path or test uses it.
        const auto savedMap = engine::gl::glMapBufferOES;
        if (path.failMapping) {
            engine::gl::glMapBufferOES = &failingMap;
        }

        // The red quad is given at the origin and placed by its model-view.
        engine::V3F_C4B_T2F_Quad red = renderertest::makeQuad(0, 0, 32, 32, Color4B(255, 0, 0, 255));
        // Green and blue are given in place with identity transforms: green covers x 64..96 and
        // blue covers 112..144.
        engine::V3F_C4B_T2F_Quad green = renderertest::makeQuad(64, 16, 32, 32, Color4B(0, 255, 0, 255));
        renderertest::TriangleData blue = renderertest::makeRectangleTriangles(112, 16, 32, 32, Color4B(0, 0, 255, 255));
        QuadCommand redCommand;
        QuadCommand greenCommand;
        TrianglesCommand blueCommand;
        CustomCommand yellowCommand;
        // Translating by (16, 16) moves the red quad from 0..32 to 16..48, so (32, 32) is red and
        // (8, 8) stays clear.
        redCommand.init(0, white, sprite, BlendFunc::DISABLE, &red, 1, translation(16, 16), 0);
        greenCommand.init(0, white, sprite, BlendFunc::DISABLE, &green, 1, Mat4::IDENTITY, 0);
        blueCommand.init(0, white, sprite, BlendFunc::DISABLE, blue.triangles(), Mat4::IDENTITY, 0);
        yellowCommand.init(0);
        // Paints yellow with a scissored clear over x 160..192, then restores the clear colour and
        // scissor state so later clears cover the whole frame.
        yellowCommand.func = [] {
            engine::gl::glEnable(GL_SCISSOR_TEST);
            engine::gl::glScissor(160, 16, 32, 32);
            engine::gl::glClearColor(1, 1, 0, 1);
            engine::gl::glClear(GL_COLOR_BUFFER_BIT);
            engine::gl::glClearColor(0, 0, 0, 0);
            engine::gl::glDisable(GL_SCISSOR_TEST);
        };

        // Each path starts on an empty frame with zeroed counters.
        renderer->clear();
        renderer->clearDrawStats();
        for (engine::RenderCommand* command :
             std::vector<engine::RenderCommand*>{&redCommand, &greenCommand, &blueCommand, &yellowCommand}) {
            renderer->addCommand(command);
        }
        renderer->render();
        const host::FramePixels frame = readFrame();
        // Restored only after readFrame, so the failing mapping stays in force for the whole
        // render.
        engine::gl::glMapBufferOES = savedMap;

        expectPixel(pixelAt(frame, 8, 8), 0, 0, 0, 0);  // where the red quad would be untransformed
        expectPixel(pixelAt(frame, 32, 32), 255, 0, 0, 255);
        expectPixel(pixelAt(frame, 80, 32), 0, 255, 0, 255);
        expectPixel(pixelAt(frame, 128, 32), 0, 0, 255, 255);
        expectPixel(pixelAt(frame, 176, 32), 255, 255, 0, 255);
        // x 220 is past every shape, which shows nothing spilled to the right.
        expectPixel(pixelAt(frame, 220, 32), 0, 0, 0, 0);
        // Both quads share a material: one call of 12 indices; the triangles one call of 6.
        EXPECT_EQ(renderer->getDrawnBatches(), 2u);
        EXPECT_EQ(renderer->getDrawnVertices(), 18u);
    }
}

// A batch command's atlas and a primitive are drawn over and beside a quad, each in the order
// queued.
TEST_F(RendererTest, BatchAndPrimitiveCommandsDrawInTheirPlaceAndCountTheirDrawCalls) {
    // Both count their draws in the director's renderer, so that is the one drawing here.
    Renderer* renderer = director->getRenderer();
    const std::uint8_t texel[] = {255, 255, 255, 255};
    auto* texture = new engine::Texture2D();
    // A single white texel, so every atlas quad shows just its vertex colour.
    ASSERT_TRUE(texture->initWithData(texel, sizeof texel, engine::PixelFormat::RGBA8888, 1, 1, engine::Size(1, 1)));
    auto* atlas = new engine::TextureAtlas();
    // The atlas has room for two quads, filled at indices 0 and 1.
    ASSERT_TRUE(atlas->initWithTexture(texture, 2));
    texture->release();
    const engine::V3F_C4B_T2F_Quad green = renderertest::makeQuad(16, 16, 16, 16, Color4B(0, 255, 0, 255));
    const engine::V3F_C4B_T2F_Quad blue = renderertest::makeQuad(100, 16, 16, 16, Color4B(0, 0, 255, 255));
    atlas->updateQuad(&green, 0);
    atlas->updateQuad(&blue, 1);

    engine::V3F_C4B_T2F_Quad red = renderertest::makeQuad(0, 0, 64, 64, Color4B(255, 0, 0, 255));
    QuadCommand below;
    below.init(0, white, sprite, BlendFunc::DISABLE, &red, 1, Mat4::IDENTITY, 0);
    engine::BatchCommand batch;
    batch.init(0, engine::GLProgramCache::getInstance()->getGLProgram(engine::program_keys::kPositionTextureColor),
               BlendFunc::DISABLE, atlas, translation(8, 8), 0);
    // The batch takes its texture from the atlas; no texture is passed to init.
    EXPECT_EQ(batch.getTextureID(), texture->getName());

    // A magenta rectangle in GL buffers of its own, drawn as a primitive with its 6 indices.
    const renderertest::TriangleData magenta =
        renderertest::makeRectangleTriangles(150, 16, 16, 16, Color4B(255, 0, 255, 255));
    GLuint buffers[2];
    // Buffer 0 holds the magenta rectangle's vertices and buffer 1 its indices; both targets are
    // unbound before the frame starts.
    engine::gl::glGenBuffers(2, buffers);
    engine::gl::glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    engine::gl::glBufferData(GL_ARRAY_BUFFER, magenta.vertices.size() * sizeof(engine::V3F_C4B_T2F),
                             magenta.vertices.data(), GL_STATIC_DRAW);
    engine::gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    engine::gl::glBufferData(GL_ELEMENT_ARRAY_BUFFER, magenta.indices.size() * sizeof(unsigned short),
                             magenta.indices.data(), GL_STATIC_DRAW);
    engine::gl::glBindBuffer(GL_ARRAY_BUFFER, 0);
    engine::gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    constexpr GLsizei stride = sizeof(engine::V3F_C4B_T2F);
    // Three attributes read one interleaved vertex with stride sizeof(V3F_C4B_T2F): 3 floats of
    // position at byte 0, 4 normalised bytes of colour at byte 12, and 2 floats of texture
    // coordinates at byte 16.
    engine::Primitive* primitive = engine::Primitive::create({{buffers[0], stride, 0, 3, GL_FLOAT, GL_FALSE, 0},
                                                               {buffers[0], stride, 1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 12},
                                                               {buffers[0], stride, 2, 2, GL_FLOAT, GL_FALSE, 16}},
                                                              buffers[1], 2, GL_TRIANGLES);
    // Six indices: the rectangle's two triangles.
    primitive->setCount(6);
    engine::PrimitiveCommand primitiveCommand;
    primitiveCommand.init(0, white, sprite, BlendFunc::DISABLE, primitive, Mat4::IDENTITY, 0);

    renderer->clear();
    renderer->clearDrawStats();
    renderer->addCommand(&below);
    renderer->addCommand(&batch);
    renderer->addCommand(&primitiveCommand);
    renderer->render();
    const host::FramePixels frame = readFrame();
    // Released only after the frame is read, since the batch command draws from the atlas during
    // render.
    atlas->release();
    engine::gl::glDeleteBuffers(2, buffers);

    expectPixel(pixelAt(frame, 4, 4), 255, 0, 0, 255);
    expectPixel(pixelAt(frame, 32, 32), 0, 255, 0, 255);  // over the red quad: drawn after it
    expectPixel(pixelAt(frame, 116, 32), 0, 0, 255, 255);
    expectPixel(pixelAt(frame, 158, 24), 255, 0, 255, 255);
    // One call each for the red quad, the atlas and the primitive, giving 6 + 2 x 6 + 6 = 24
    // vertices.
    EXPECT_EQ(renderer->getDrawnBatches(), 3u);
    EXPECT_EQ(renderer->getDrawnVertices(), 24u);
}

// Commands are sorted by global Z, lowest first, and commands with equal Z keep their queue order.
TEST_F(RendererTest, GlobalZOrderDecidesTheDrawingOrderAndZeroKeepsTheWalkOrder) {
    std::unique_ptr<Renderer> renderer = makeRenderer(true);
    std::vector<std::string> order;
    const std::vector<std::pair<std::string, float>> queued = {
        {"z1", 1}, {"z0 first", 0}, {"z-1", -1}, {"z2.5", 2.5f}, {"z-3", -3}, {"z0 second", 0}};
    std::vector<CustomCommand> commands(queued.size());
    for (std::size_t i = 0; i < queued.size(); ++i) {
        commands[i].init(queued[i].second);
        // Each command appends its name, copied into the lambda, when executed.
        commands[i].func = [&order, name = queued[i].first] { order.push_back(name); };
        renderer->addCommand(&commands[i]);
    }
    // Whole-frame quads queued as 1, 0, -1 draw as -1, 0, 1: the z = 1 colour ends on top.
    const float zOrders[] = {1, 0, -1};
    const Color4B colours[] = {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255)};
    std::vector<engine::V3F_C4B_T2F_Quad> quads;
    for (const Color4B& colour : colours) {
        quads.push_back(renderertest::makeQuad(0, 0, renderertest::kWidth, renderertest::kHeight, colour));
    }
    QuadCommand quadCommands[3];
    for (int i = 0; i < 3; ++i) {
        quadCommands[i].init(zOrders[i], white, sprite, BlendFunc::DISABLE, &quads[i], 1, Mat4::IDENTITY, 0);
        renderer->addCommand(&quadCommands[i]);
    }
    // Cleared before render, so the pixel check sees only this frame.
    renderer->clear();
    renderer->render();

    EXPECT_EQ(order, (std::vector<std::string>{"z-3", "z-1", "z0 first", "z0 second", "z1", "z2.5"}));
    // (100, 100) is inside every quad, so the colour drawn last wins.
    expectPixel(readFrame().at(100, 100), 255, 0, 0, 255);

    // Everything was emptied: a second frame draws nothing.
    order.clear();
    renderer->clearDrawStats();
    renderer->render();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(renderer->getDrawnBatches(), 0u);
}

// A group command stands in its parent queue at its own Z and draws its own queue there, which is
// itself sorted by global Z.
TEST_F(RendererTest, GroupCommandsDrawTheirQueueInTheirPlaceSortedByTheSameRules) {
    Renderer* renderer = director->getRenderer();
    ASSERT_TRUE(renderer->isGLViewAssigned());
    std::vector<std::string> order;
    std::vector<CustomCommand> commands(6);
    const auto queue = [&](int index, const char* name, float z) {
        commands[index].init(z);
        commands[index].func = [&order, name] { order.push_back(name); };
        renderer->addCommand(&commands[index]);
    };
    engine::GroupCommand clipped;
    engine::GroupCommand behind;

    queue(0, "A", 0);
    clipped.init(0);
    renderer->addCommand(&clipped);
    // Between pushGroup and popGroup, addCommand goes to the group's queue instead of the main
    // one.
    renderer->pushGroup(clipped.getRenderQueueID());
    queue(1, "inside +2", 2);
    queue(2, "inside -1", -1);
    queue(3, "inside 0", 0);
    renderer->popGroup();
    queue(4, "D", 0);
    behind.init(-1);
    // This group is queued after D but at Z -1, so its contents draw before everything at 0.
    renderer->addCommand(&behind);
    renderer->pushGroup(behind.getRenderQueueID());
    queue(5, "behind", 0);
    renderer->popGroup();
    renderer->render();

    // Inside the group, -1, 0, +2 is Z order, while A and D keep their places around it.
    EXPECT_EQ(order, (std::vector<std::string>{"behind", "A", "inside -1", "inside 0", "inside +2", "D"}));
}

// Each live group has its own non-zero queue id. A destroyed group's id goes to the next group
// constructed, and init keeps the id.
TEST_F(RendererTest, GroupIdsGivenBackAreReusedLastInFirstOut) {
    auto first = std::make_unique<engine::GroupCommand>();
    engine::GroupCommand second;
    EXPECT_NE(first->getRenderQueueID(), second.getRenderQueueID());
    EXPECT_NE(first->getRenderQueueID(), 0);
    const int firstId = first->getRenderQueueID();
    // Destroying the first group frees its id for the next group constructed.
    first.reset();
    engine::GroupCommand third;
    EXPECT_EQ(third.getRenderQueueID(), firstId);
    const int secondId = second.getRenderQueueID();
    // Re-initialising a group keeps the id it was given at construction.
    second.init(0);
    EXPECT_EQ(second.getRenderQueueID(), secondId);
}

// In each case the commands record depth test and depth write as they run, and after the queue the
// entry state must be back.
TEST_F(RendererTest, DepthStateFollowsTheGroupsAndIsRestoredAfterTheQueue) {
    struct DepthState {
        bool test;
        bool write;
        bool operator==(const DepthState& other) const { return test == other.test && write == other.write; }
    };
    const auto currentDepthState = [] {
        GLboolean write = GL_FALSE;
        engine::gl::glGetBooleanv(GL_DEPTH_WRITEMASK, &write);
        return DepthState{engine::gl::glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, write == GL_TRUE};
    };
    struct Case {
        const char* name;
        bool depthTestFor2D;
        DepthState atEntry;
        std::vector<float> zOrders;
        std::vector<DepthState> seen;  // by each command, in drawing order
    };
    const DepthState on{true, true};
    const DepthState off{false, false};
    const DepthState testOnly{true, false};
    // Worked case: with 2D depth off and the entry state on, every Z order sees both off, and
    // after render both are on again. A lone Z > 0 command sees the entry state unchanged.
    const Case cases[] = {
        {"2D depth off", false, on, {-1, 0, 1}, {off, off, off}},
        {"2D depth on", true, testOnly, {-1, 0, 1}, {on, on, on}},
        {"Z > 0 alone keeps the entry state", false, testOnly, {1}, {testOnly}},
        {"Z > 0 keeps what Z < 0 left", false, on, {-1, 1}, {off, off}},
    };
    std::unique_ptr<Renderer> renderer = makeRenderer(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // setDepthTest is the renderer's setting for 2D, while the GL calls below set the state it
        // finds at entry.
        renderer->setDepthTest(c.depthTestFor2D);
        if (c.atEntry.test) {
            engine::gl::glEnable(GL_DEPTH_TEST);
        } else {
            engine::gl::glDisable(GL_DEPTH_TEST);
        }
        engine::gl::glDepthMask(c.atEntry.write ? GL_TRUE : GL_FALSE);
        // Culling is switched on so the test can check that the queue leaves it on.
        engine::gl::glEnable(GL_CULL_FACE);

        std::vector<DepthState> seen;
        std::vector<CustomCommand> commands(c.zOrders.size());
        for (std::size_t i = 0; i < commands.size(); ++i) {
            commands[i].init(c.zOrders[i]);
            // Captures seen by reference, which is valid because the vector lives until render
            // returns.
            commands[i].func = [&] { seen.push_back(currentDepthState()); };
            renderer->addCommand(&commands[i]);
        }
        renderer->render();

        EXPECT_TRUE(seen == c.seen);
        EXPECT_TRUE(currentDepthState() == c.atEntry);
        EXPECT_EQ(engine::gl::glIsEnabled(GL_CULL_FACE), GL_TRUE);
        // Turned off again so the next case and later tests start without culling.
        engine::gl::glDisable(GL_CULL_FACE);
    }
}

// Commands added while a list is executing must still be reached in that pass, even after the
// command list and the list of queues reallocate.
TEST_F(RendererTest, CommandsQueuedWhileTheirListIsDrawnAreDrawnInTheSamePass) {
    // Group commands made while drawing add render queues, so the director's renderer it is.
    Renderer* renderer = director->getRenderer();
    constexpr int kQueuedLater = 500;  // enough to make the list reallocate several times
    constexpr int kGroupsMadeLater = 50;  // and the list of render queues too
    int drawn = 0;
    // Pre-sized so each queued command keeps its address.
    std::vector<CustomCommand> later(kQueuedLater);
    std::vector<std::unique_ptr<engine::GroupCommand>> groups;
    CustomCommand first;
    first.init(0);
    // When drawn, first makes 50 groups, each adding a render queue, and then queues 500 commands
    // into the queue being drawn.
    first.func = [&] {
        for (int i = 0; i < kGroupsMadeLater; ++i) {
            groups.push_back(std::make_unique<engine::GroupCommand>());
        }
        for (CustomCommand& command : later) {
            command.init(0);
            command.func = [&drawn] { ++drawn; };
            renderer->addCommand(&command);
        }
    };
    CustomCommand inGroup;
    inGroup.init(0);
    inGroup.func = [&drawn] { drawn += 1000; };
    engine::GroupCommand group;
    group.init(0);
    renderer->addCommand(&group);
    renderer->pushGroup(group.getRenderQueueID());
    renderer->addCommand(&first);
    // inGroup is queued after first in the same group, so it runs after the new commands are
    // added; its 1000 tells it apart from them.
    renderer->addCommand(&inGroup);
    renderer->popGroup();
    renderer->render();
    // 1000 from inGroup plus one for each later command: 1500.
    EXPECT_EQ(drawn, 1000 + kQueuedLater);
}

// A node's box is visible while any of it is strictly inside the window, and the box grows with
// the transform's scale.
TEST_F(RendererTest, VisibilityIsTheWindowBoxTestUntilAScenesDefaultCameraIsNotTheOneWalked) {
    const engine::Size nodeSize(100, 100);
    const float centredX = (renderertest::kWidth - nodeSize.width) / 2;
    const float centredY = (renderertest::kHeight - nodeSize.height) / 2;
    // Moving by limit puts the box's left edge exactly on the window's right edge (centredX +
    // limit = kWidth), which already counts as outside.
    const float limit = renderertest::kWidth / 2 + nodeSize.width / 2;  // the strict bound
    struct Case {
        float dx;
        float dy;
        bool visible;
    };
    const Case cases[] = {{0, 0, true}, {limit - 1, 0, true}, {limit, 0, false}, {limit + 1, 0, false},
                          {-(limit + 1), 0, false}, {0, renderertest::kHeight / 2 + 49.0f, true},
                          {0, -(renderertest::kHeight / 2 + 51.0f), false}};
    Renderer* renderer = director->getRenderer();
    for (const Case& c : cases) {
        EXPECT_EQ(renderer->checkVisibility(translation(centredX + c.dx, centredY + c.dy), nodeSize), c.visible)
            << "moved by " << c.dx << ", " << c.dy;
    }
    // A scale stretches the box: a node just out on the left, three times as wide, reaches back in.
    Mat4 scaled = translation(centredX - (limit + 1), centredY);
    EXPECT_FALSE(renderer->checkVisibility(scaled, nodeSize));
    // m[0] = 3 scales x by three: the box, now 300 wide and moved left by limit + 1, covers
    // -101..199 and reaches back into the window.
    scaled.m[0] = 3;
    EXPECT_TRUE(renderer->checkVisibility(scaled, nodeSize));

    // Outside a camera's walk of the running scene, nothing is culled.
    director->runWithScene(engine::Scene::create());
    director->mainLoop();
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_TRUE(renderer->checkVisibility(translation(centredX + limit + 1, centredY), nodeSize));
}

} // namespace
