// How the renderer merges quads and triangles into draw calls: for tables of command sequences,
// the index counts of the glDrawElements calls and the statistics counters, on both vertex
// upload paths.

#include "engine/rendering/CustomCommand.h"
#include "engine/rendering/QuadCommand.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/TrianglesCommand.h"
#include "tests/engine/rendering/RendererFixture.h"
#include "tests/support/GLCallLog.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using engine::BlendFunc;
using engine::Mat4;
using engine::Renderer;
using renderertest::RendererTest;

// How a Step is queued: merged quads, quads with batching skipped, triangles, or a custom command
// that draws nothing.
enum class Kind { Quads, QuadsAlone, Triangles, Custom };
// A and B differ by texture only; Zero's program state has a uniform, so its id is 0.
enum class Material { A, B, Zero };

// One queued command, repeated repeat times. quadsOrVertices is the quad count for quads and the
// vertex count for triangles; indices is used only by triangles.
struct Step {
    Kind kind;
    Material material = Material::A;
    int quadsOrVertices = 1;
    int indices = 0;
    int repeat = 1;
    float globalZ = 0;
};

// The helpers fill Steps in the struct's field order and leave globalZ at 0 unless atZ is applied.
Step quads(Material material, int count = 1, int repeat = 1) {
    return {Kind::Quads, material, count, 0, repeat};
}
Step triangles(Material material, int vertices, int indices, int repeat = 1) {
    return {Kind::Triangles, material, vertices, indices, repeat};
}
Step alone(Material material) {
    return {Kind::QuadsAlone, material};
}
Step custom() {
    return {Kind::Custom};
}
// Takes the step by value and returns the changed copy, so it can wrap any helper.
Step atZ(Step step, float globalZ) {
    step.globalZ = globalZ;
    return step;
}

// Each quad is 6 indices, so three one-quad commands merged make one call of 18.
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> drawCalls;  // index count of each glDrawElements, in order
};

TEST_F(RendererTest, DrawCallsAndCountersFollowTheBatchingRules) {
    using M = Material;
    // The renderer's quad batch capacity; a single command larger than this is not drawn.
    const int fullQuads = Renderer::kQuadCapacity;
    // Worked cases: 3 + 2 quads of one material give (3 + 2) x 6 = 30 indices in one call. Two
    // 40000-vertex triangle commands cannot share a batch, so each draws its own 3 indices, and
    // two 60000-index commands likewise draw 60000 each. In the oversized case only the final
    // one-quad command is drawn.
    const Case cases[] = {
        {"three sprites of one material", {quads(M::A), quads(M::A), quads(M::A)}, {18}},
        {"a custom command between them", {quads(M::A), quads(M::A), custom(), quads(M::A)}, {12, 6}},
        {"material id 0 is never merged", {quads(M::Zero), quads(M::Zero), quads(M::Zero)}, {6, 6, 6}},
        {"a change of material breaks the run", {quads(M::A), quads(M::B), quads(M::A)}, {6, 6, 6}},
        {"commands of several quads merge", {quads(M::A, 3), quads(M::A, 2)}, {30}},
        {"the 16385th one-quad command flushes", {quads(M::A, 1, fullQuads + 1)}, {fullQuads * 6, 6}},
        {"a full command, then one more quad", {quads(M::A, fullQuads), quads(M::A)}, {fullQuads * 6, 6}},
        {"skip batching draws alone", {quads(M::A), alone(M::A), quads(M::A)}, {6, 6, 6}},
        {"each global Z group is flushed", {atZ(quads(M::A), 1), quads(M::A), atZ(quads(M::A), -1)}, {6, 6, 6}},
        {"triangles of one material merge", {triangles(M::A, 3, 3, 2)}, {6}},
        {"quads and triangles flush each other", {quads(M::A), triangles(M::A, 4, 6), quads(M::A)}, {6, 6, 6}},
        {"triangles flush at the vertex limit", {triangles(M::A, 40000, 3, 2)}, {3, 3}},
        {"triangles flush at the index limit", {triangles(M::A, 3, 60000, 2)}, {60000, 60000}},
        {"oversized commands are skipped",
         {quads(M::A, fullQuads + 1), triangles(M::A, Renderer::kVertexCapacity + 1, 3),
          triangles(M::A, 3, Renderer::kIndexCapacity + 1), quads(M::A)},
         {6}},
        {"an empty frame draws nothing", {}, {}},
    };

    // Zero-sized geometry: what is checked is the calls, not the pixels. Each command reads
    // from the start of these arrays.
    std::vector<engine::V3F_C4B_T2F_Quad> quadData(fullQuads + 1);
    // One element more than each capacity, so the oversized commands point at enough data to read.
    std::vector<engine::V3F_C4B_T2F> vertexData(Renderer::kVertexCapacity + 1);
    std::vector<unsigned short> indexData(Renderer::kIndexCapacity + 1, 0);
    // A and Zero keep the white texture; B swaps in otherWhite, and Zero swaps in the program
    // state with a uniform.
    const auto materialOf = [&](Material material) {
        struct {
            GLuint texture;
            engine::GLProgramState* state;
        } chosen{white, sprite};
        if (material == Material::B) {
            chosen.texture = otherWhite;
        } else if (material == Material::Zero) {
            chosen.state = withUniform;
        }
        return chosen;
    };

    // Every case runs on both the VAO and plain-buffer upload paths, with one renderer per path
    // reused for all its cases.
    for (const bool vertexArrayObjects : {true, false}) {
        std::unique_ptr<Renderer> renderer = makeRenderer(vertexArrayObjects);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (vertexArrayObjects ? " (VAO)" : " (plain buffers)"));
            // Deques keep the commands in place while more are made.
            std::deque<engine::QuadCommand> quadCommands;
            std::deque<engine::TrianglesCommand> triangleCommands;
            std::deque<engine::CustomCommand> customCommands;
            for (const Step& step : c.steps) {
                // repeat makes that many separate commands, not one bigger command.
                for (int i = 0; i < step.repeat; ++i) {
                    const auto material = materialOf(step.material);
                    switch (step.kind) {
                    case Kind::Quads:
                    case Kind::QuadsAlone:
                        quadCommands.emplace_back();
                        // Skip batching is the only difference between Quads and QuadsAlone, and
                        // it is set before init.
                        quadCommands.back().setSkipBatching(step.kind == Kind::QuadsAlone);
                        // Every command uses BlendFunc::DISABLE, so material ids differ only by
                        // texture and program state.
                        quadCommands.back().init(step.globalZ, material.texture, material.state, BlendFunc::DISABLE,
                                                 quadData.data(), step.quadsOrVertices, Mat4::IDENTITY, 0);
                        renderer->addCommand(&quadCommands.back());
                        break;
                    case Kind::Triangles:
                        triangleCommands.emplace_back();
                        triangleCommands.back().init(
                            step.globalZ, material.texture, material.state, BlendFunc::DISABLE,
                            {vertexData.data(), indexData.data(), step.quadsOrVertices, step.indices}, Mat4::IDENTITY,
                            0);
                        renderer->addCommand(&triangleCommands.back());
                        break;
                    case Kind::Custom:
                        customCommands.emplace_back();
                        customCommands.back().init(step.globalZ);
                        renderer->addCommand(&customCommands.back());
                        break;
                    }
                }
            }
            // The counters are cleared and the call log starts just before render, so both see
            // only this case's frame.
            renderer->clearDrawStats();
            testsupport::GLCallLog log;
            renderer->render();

            EXPECT_EQ(renderertest::drawElementsCounts(log.calls()), c.drawCalls);
            // One batch per glDrawElements call.
            EXPECT_EQ(renderer->getDrawnBatches(), c.drawCalls.size());
            // The vertex counter must equal the sum of the calls' index counts.
            EXPECT_EQ(renderer->getDrawnVertices(),
                      static_cast<std::uint64_t>(std::accumulate(c.drawCalls.begin(), c.drawCalls.end(), 0)));
        }
    }
}

// Four quads share one program and blend: two on white, then two on otherWhite, form two runs of
// 12 indices each.
TEST_F(RendererTest, ARunIsDrawnWithItsFirstCommandsMaterialSetOnce) {
    std::unique_ptr<Renderer> renderer = makeRenderer(true);
    engine::V3F_C4B_T2F_Quad quad;
    engine::QuadCommand commands[4];
    const GLuint textures[] = {white, white, otherWhite, otherWhite};
    for (int i = 0; i < 4; ++i) {
        commands[i].init(0, textures[i], sprite, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1, Mat4::IDENTITY, 0);
        renderer->addCommand(&commands[i]);
    }
    testsupport::GLCallLog log;
    renderer->render();
    // Two runs, each binding its texture once before its one draw call.
    std::vector<std::string> bindsAndDraws;
    for (const std::string& call : log.calls()) {
        // rfind from position 0 is a prefix test, so only texture binds and draw calls are
        // compared.
        if (call.rfind("glBindTexture(", 0) == 0 || call.rfind("glDrawElements(", 0) == 0) {
            bindsAndDraws.push_back(call);
        }
    }
    using testsupport::GLCallLog;
    // Each run binds its first command's texture once. The second offset of 24 is in bytes: 12
    // unsigned short indices of 2 bytes each.
    EXPECT_EQ(bindsAndDraws, (std::vector<std::string>{
                                 GLCallLog::call("glBindTexture", GL_TEXTURE_2D, white),
                                 GLCallLog::call("glDrawElements", GL_TRIANGLES, 12, GL_UNSIGNED_SHORT,
                                                 static_cast<const void*>(nullptr)),
                                 GLCallLog::call("glBindTexture", GL_TEXTURE_2D, otherWhite),
                                 // The second run starts 12 indices into the buffer: a non-null offset.
                                 GLCallLog::call("glDrawElements", GL_TRIANGLES, 12, GL_UNSIGNED_SHORT,
                                                 reinterpret_cast<const void*>(24)),
                             }));
}

} // namespace
