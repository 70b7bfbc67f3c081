// Draw nodes: a bordered polygon, a GL line segment and a GL point drawn into the headless frame
// through vertex array objects and through plain buffers alike; the triangles a polygon adds,
// how the arrays grow and clear, and what happens to polygons and growth that cannot be done.

#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SpriteFixture.h"
#include "tests/support/GLCallLog.h"

#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <string>

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::Vec2;
using spritetest::colourNear;
using spritetest::Rgba;

/// A draw node that also puts GL line segments and GL points (dots) into its arrays, as a
/// subclass may.
class SketchNode : public DrawNode {
public:
    static SketchNode* create() {
        auto* node = new (std::nothrow) SketchNode();
        node->init();
        node->autorelease();
        return node;
    }

    void addSegment(const Vec2& from, const Vec2& to, const Color4B& colour) {
        ASSERT_TRUE(ensureCapacityGLLine(2));
        lines_.vertices[lines_.count++] = {from, colour, engine::Tex2F()};
        lines_.vertices[lines_.count++] = {to, colour, engine::Tex2F()};
        lines_.dirty = true;
    }
    /// The point program reads the dot's size in pixels from the texture coordinate's u.
    void addDot(const Vec2& at, float sizePixels, const Color4B& colour) {
        ASSERT_TRUE(ensureCapacityGLPoint(1));
        points_.vertices[points_.count++] = {at, colour, engine::Tex2F(sizePixels, 0)};
        points_.dirty = true;
    }

private:
    SketchNode() = default;
};

class DrawNodeTest : public spritetest::SpriteGLTest {
protected:
    /// One frame of a new scene holding only `node`.
    host::FramePixels drawAlone(engine::Node* node) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        return drawFrame(scene);
    }
};

constexpr Vec2 kSquare[] = {Vec2(40, 40), Vec2(120, 40), Vec2(120, 120), Vec2(40, 120)};
constexpr Vec2 kUnitSquare[] = {Vec2(0, 0), Vec2(100, 0), Vec2(100, 100), Vec2(0, 100)};
const Color4F kRedFill(1, 0, 0, 1);
const Color4F kBlueBorder(0, 0, 1, 1);

TEST_F(DrawNodeTest, BothBufferPathsDrawBorderedPolygonSegmentAndDotAtTheirPixels) {
    struct Path {
        const char* name;
        bool vertexArrayObjects;
    };
    // Plain buffers first, so that no node with vertex array objects outlives its path.
    const Path paths[] = {{"plain buffers", false}, {"vertex array objects", true}};
    host::FramePixels frames[2];
    for (int p = 0; p < 2; ++p) {
        const Path& path = paths[p];
        SCOPED_TRACE(path.name);
        // The renderer draws nothing of its own in these frames, so the switch after its set-up
        // only changes how the draw node builds and binds its buffers.
        testsupport::GLCapabilities capabilities;
        capabilities.vertexArrayObjects = path.vertexArrayObjects;
        ASSERT_TRUE(testsupport::applyGLCapabilities(capabilities));
        engine::GL::invalidateStateCache();

        SketchNode* node = SketchNode::create();
        EXPECT_EQ(node->getTriangles().vao != 0, path.vertexArrayObjects);
        node->drawPolygon(kSquare, 4, kRedFill, 4, kBlueBorder);
        node->addSegment(Vec2(160.5f, 30), Vec2(160.5f, 150), Color4B(0, 255, 0, 255));
        node->addDot(Vec2(210, 100), 8, Color4B(255, 255, 0, 255));

        testsupport::GLCallLog calls;
        const host::FramePixels& frame = frames[p] = drawAlone(node);
        // One draw per array, each uploaded once; the next frame uploads nothing.
        EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 3u);
        EXPECT_EQ(calls.count("glDrawArrays"), 3);
        EXPECT_EQ(calls.count("glBufferData"), 3);
        EXPECT_EQ(calls.count("glBindVertexArrayOES") > 0, path.vertexArrayObjects);
        calls.clear();
        drawFrame(director->getRunningScene());
        EXPECT_EQ(calls.count("glBufferData"), 0);
        EXPECT_EQ(calls.count("glDrawArrays"), 3);

        const struct {
            int x, y;
            Rgba colour;
        } samples[] = {
            {80, 80, spritetest::kRed},     // inside
            {46, 80, spritetest::kRed},     // just inside the border, which reaches 4 in
            {42, 80, spritetest::kBlue},    // the border strip, 4 each side of the left edge
            {37, 80, spritetest::kBlue},
            {80, 117, spritetest::kBlue},   // top edge
            {37, 37, spritetest::kBlue},    // the mitred corner
            {122, 122, spritetest::kBlue},
            {33, 80, spritetest::kBlack},   // beyond the border
            {125, 125, spritetest::kBlack},
            {160, 90, spritetest::kGreen},  // the segment
            {164, 90, spritetest::kBlack},
            {160, 155, spritetest::kBlack},
            {210, 100, Rgba{255, 255, 0, 255}},  // the dot, 8 pixels across
            {212, 102, Rgba{255, 255, 0, 255}},
            {216, 100, spritetest::kBlack},
        };
        for (const auto& s : samples) {
            EXPECT_TRUE(colourNear(pixelAt(frame, s.x, s.y), s.colour)) << "at (" << s.x << ", " << s.y << ")";
        }
    }
    EXPECT_TRUE(frames[0].rgba == frames[1].rgba) << "the two paths drew different frames";
}

TEST_F(DrawNodeTest, PolygonAddsAFanAndABorderStripOnlyWhenTheBorderShows) {
    struct Case {
        const char* name;
        float borderWidth;
        float borderAlpha;
        int vertices;
    };
    const Case cases[] = {
        {"no border", 0, 1, 6},
        {"transparent border", 1, 0, 6},
        {"border", 1, 1, 30},  // 2 fill triangles, 2 per edge for the border
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawNode* node = DrawNode::create();
        node->drawPolygon(kUnitSquare, 4, kRedFill, c.borderWidth, Color4F(0, 0, 1, c.borderAlpha));
        const DrawNode::VertexArray& triangles = node->getTriangles();
        ASSERT_EQ(triangles.count, c.vertices);
        // The fan from the first vertex.
        const Vec2 fan[] = {kUnitSquare[0], kUnitSquare[1], kUnitSquare[2],
                            kUnitSquare[0], kUnitSquare[2], kUnitSquare[3]};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(triangles.vertices[i].vertices, fan[i]) << "vertex " << i;
            EXPECT_EQ(triangles.vertices[i].colors, Color4B(255, 0, 0, 255));
            EXPECT_EQ(triangles.vertices[i].texCoords.u, 0);
        }
    }
    // At a right-angled corner the border's offset is the sum of the two edge normals, and the
    // texture coordinate runs from minus the edge's normal inside to plus it outside.
    DrawNode* node = DrawNode::create();
    node->drawPolygon(kUnitSquare, 4, kRedFill, 1, kBlueBorder);
    const engine::V2F_C4B_T2F* border = node->getTriangles().vertices + 6;
    EXPECT_EQ(border[0].vertices, Vec2(-1, -1));
    EXPECT_EQ(border[2].vertices, Vec2(99, 1));
    EXPECT_EQ(border[4].vertices, Vec2(1, 1));
    EXPECT_EQ(border[0].texCoords.v, -1);
    EXPECT_EQ(border[4].texCoords.v, 1);
    EXPECT_EQ(border[0].colors, Color4B(0, 0, 255, 255));
}

TEST_F(DrawNodeTest, ArraysGrowByAtLeastDoublingAndClearKeepsTheirRoom) {
    DrawNode* node = DrawNode::create();
    EXPECT_EQ(node->getTriangles().capacity, 512);
    EXPECT_EQ(node->getPoints().capacity, 64);
    EXPECT_EQ(node->getLines().capacity, 256);

    std::vector<int> capacities{node->getTriangles().capacity};
    for (int i = 0; i < 200; ++i) {
        node->drawPolygon(kUnitSquare, 4, kRedFill, 0, kBlueBorder);
        if (node->getTriangles().capacity != capacities.back()) {
            capacities.push_back(node->getTriangles().capacity);
        }
    }
    EXPECT_EQ(capacities, (std::vector<int>{512, 1024, 2048}));
    EXPECT_EQ(node->getTriangles().count, 1200);
    EXPECT_TRUE(colourNear(pixelAt(drawAlone(node), 50, 50), spritetest::kRed));

    node->clear();
    EXPECT_EQ(node->getTriangles().capacity, 2048);
    const host::FramePixels cleared = drawFrame(director->getRunningScene());
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 0u);
    EXPECT_TRUE(colourNear(pixelAt(cleared, 50, 50), spritetest::kBlack));

    node->drawPolygon(kSquare, 4, kRedFill, 0, kBlueBorder);
    EXPECT_EQ(node->getTriangles().count, 6);
    EXPECT_EQ(node->getTriangles().vertices[0].vertices, kSquare[0]);
}

TEST_F(DrawNodeTest, PolygonOfFewerThanThreeVerticesAddsNothing) {
    DrawNode* node = DrawNode::create();
    for (int count : {0, 1, 2}) {
        SCOPED_TRACE(count);
        testing::internal::CaptureStderr();
        node->drawPolygon(kSquare, count, kRedFill, 4, kBlueBorder);
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_NE(output.find("DrawNode: polygon of " + std::to_string(count) + " vertices ignored"),
                  std::string::npos)
            << output;
        EXPECT_EQ(node->getTriangles().count, 0);
    }
    drawAlone(node);
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 0u);
}

TEST_F(DrawNodeTest, GrowthThatCannotBeDoneKeepsTheArraysAndWhatTheyDraw) {
    DrawNode* node = DrawNode::create();
    node->drawPolygon(kSquare, 4, kRedFill, 0, kBlueBorder);
    const engine::V2F_C4B_T2F* before = node->getTriangles().vertices;

    testing::internal::CaptureStderr();
    EXPECT_FALSE(node->ensureCapacity(INT_MAX));
    EXPECT_FALSE(node->ensureCapacityGLLine(INT_MAX));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("DrawNode: cannot grow the triangle array from 512"), std::string::npos) << output;
    EXPECT_NE(output.find("DrawNode: cannot grow the line array from 256"), std::string::npos) << output;

    EXPECT_EQ(node->getTriangles().vertices, before);
    EXPECT_EQ(node->getTriangles().capacity, 512);
    EXPECT_EQ(node->getTriangles().count, 6);
    EXPECT_EQ(node->getLines().capacity, 256);
    const host::FramePixels frame = drawAlone(node);
    EXPECT_TRUE(colourNear(pixelAt(frame, 80, 80), spritetest::kRed));
}

} // namespace
