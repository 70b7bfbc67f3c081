#pragma once
// Helpers of the renderer tests: the director on an offscreen view whose design size is the
// test frame, a pixel-space projection, sprite program states, one-texel textures, quads and
// triangles placed in pixels, and renderers made for the VAO or the plain-buffer path.

#include "engine/foundation/Director.h"
#include "engine/foundation/VertexTypes.h"
#include "engine/platform/GLView.h"
#include "engine/rendering/GLProgramState.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/TrianglesCommand.h"
#include "tests/engine/rendering/GLProgramFixtures.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace renderertest {

constexpr int kWidth = testsupport::kGLFrameWidth;
constexpr int kHeight = testsupport::kGLFrameHeight;

/// A GL view drawing into the test's shared context; its design size is the frame's.
class OffscreenView : public engine::GLView {
public:
    OffscreenView() { setFrameSize(kWidth, kHeight); }
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void handleTouchesBegin(int, std::intptr_t[], float[], float[]) override {}
    void handleTouchesMove(int, std::intptr_t[], float[], float[]) override {}
    void handleTouchesEnd(int, std::intptr_t[], float[], float[]) override {}
};

/// A quad with corners at (x, y) and (x + width, y + height), in pixels from the bottom left,
/// of one colour, texture coordinates covering the whole texture.
inline engine::V3F_C4B_T2F_Quad makeQuad(float x, float y, float width, float height, engine::Color4B color) {
    engine::V3F_C4B_T2F_Quad quad;
    quad.tl = {engine::Vec3(x, y + height, 0), color, engine::Tex2F(0, 0)};
    quad.bl = {engine::Vec3(x, y, 0), color, engine::Tex2F(0, 1)};
    quad.tr = {engine::Vec3(x + width, y + height, 0), color, engine::Tex2F(1, 0)};
    quad.br = {engine::Vec3(x + width, y, 0), color, engine::Tex2F(1, 1)};
    return quad;
}

/// Vertices and indices for a triangles command, kept alive by the test.
struct TriangleData {
    std::vector<engine::V3F_C4B_T2F> vertices;
    std::vector<unsigned short> indices;

    engine::TrianglesCommand::Triangles triangles() {
        return {vertices.data(), indices.data(), static_cast<int>(vertices.size()),
                static_cast<int>(indices.size())};
    }
};

/// The rectangle as four vertices and two triangles.
inline TriangleData makeRectangleTriangles(float x, float y, float width, float height, engine::Color4B color) {
    const engine::V3F_C4B_T2F_Quad quad = makeQuad(x, y, width, height, color);
    return {{quad.tl, quad.bl, quad.tr, quad.br}, {0, 1, 2, 3, 2, 1}};
}

/// The draw-call index counts in a GL call log, in order.
inline std::vector<int> drawElementsCounts(const std::vector<std::string>& calls) {
    std::vector<int> counts;
    const std::string prefix = "glDrawElements(";
    for (const std::string& call : calls) {
        if (call.compare(0, prefix.size(), prefix) == 0) {
            const std::size_t comma = call.find(", ");
            counts.push_back(std::stoi(call.substr(comma + 2)));
        }
    }
    return counts;
}

/// The shared context current, the director holding an offscreen view of the frame's size, and
/// both director matrices set so that positions are pixels from the bottom left.
class RendererTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        director = engine::Director::getInstance();
        if (director->getOpenGLView() == nullptr) {
            auto* view = new OffscreenView();
            director->setOpenGLView(view);
            view->release();
        }
        usePixelProjection();
        engine::gl::glClearColor(0, 0, 0, 0);
        white = programtest::makeTexel(255, 255, 255, 255);
        otherWhite = programtest::makeTexel(255, 255, 255, 255);
        sprite = engine::GLProgramState::getOrCreateWithGLProgramName(engine::program_keys::kPositionTextureColorNoMvp);
        withUniform = engine::GLProgramState::getOrCreateWithGLProgramName(engine::program_keys::kPositionTextureUColor);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(withUniform, nullptr);
        ASSERT_GT(withUniform->getUniformCount(), 0);
    }

    void TearDown() override {
        engine::GL::deleteTexture(white);
        engine::GL::deleteTexture(otherWhite);
    }

    /// The director's projection as pixels of the test frame; the viewport the whole frame.
    void usePixelProjection() {
        using Stack = engine::Director::MatrixStackType;
        engine::Mat4 orthographic;
        engine::Mat4::createOrthographicOffCenter(0, kWidth, 0, kHeight, -1024, 1024, &orthographic);
        director->loadMatrix(Stack::PROJECTION, orthographic);
        director->loadIdentityMatrix(Stack::MODELVIEW);
        engine::gl::glViewport(0, 0, kWidth, kHeight);
    }

    /// A renderer of its own for the VAO path or the plain-buffer path; null (with a failure)
    /// when the GPU lacks VAOs and they were asked for.
    std::unique_ptr<engine::Renderer> makeRenderer(bool vertexArrayObjects) {
        testsupport::GLCapabilities capabilities;
        capabilities.vertexArrayObjects = vertexArrayObjects;
        EXPECT_TRUE(testsupport::applyGLCapabilities(capabilities)) << "VAOs " << vertexArrayObjects;
        engine::GL::invalidateStateCache();
        usePixelProjection();
        auto renderer = std::make_unique<engine::Renderer>();
        renderer->initGLView();
        return renderer;
    }

    /// The pixel at (x, y) counted from the bottom left, as GL addresses it.
    static const std::uint8_t* pixelAt(const host::FramePixels& frame, int x, int y) {
        return frame.at(x, frame.height - 1 - y);
    }

    engine::Director* director = nullptr;
    GLuint white = 0;       // two textures of the same texel: equal pixels, different materials
    GLuint otherWhite = 0;
    engine::GLProgramState* sprite = nullptr;       // no uniforms of its own: batchable
    engine::GLProgramState* withUniform = nullptr;  // has "u_color": material id 0
};

} // namespace renderertest
