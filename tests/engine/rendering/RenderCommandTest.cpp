// The render commands on their own: material ids, the 3D flag and depth, custom functions.

#include "engine/rendering/CustomCommand.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/QuadCommand.h"
#include "engine/rendering/TrianglesCommand.h"
#include "engine/scene/Scene.h"
#include "tests/engine/rendering/RendererFixture.h"

#include <gtest/gtest.h>

#include <xxhash.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::BlendFunc;
using engine::Mat4;
using engine::QuadCommand;
using renderertest::RendererTest;

// A quad command's material id is XXH32 with seed 0 over the program name, texture, and blend
// source and destination factors. It is 0 when the program state holds a uniform.
TEST_F(RendererTest, MaterialIdsAreEqualForEqualMaterialsAndZeroForProgramsWithUniforms) {
    engine::V3F_C4B_T2F_Quad quad;
    // Builds a fresh one-quad command on each call, so each id comes from init alone.
    const auto idOf = [&](GLuint texture, engine::GLProgramState* state, BlendFunc blend) {
        QuadCommand command;
        command.init(0, texture, state, blend, &quad, 1, Mat4::IDENTITY, 0);
        return command.getMaterialID();
    };
    const BlendFunc premultiplied = BlendFunc::ALPHA_PREMULTIPLIED;
    const std::uint32_t base = idOf(white, sprite, premultiplied);
    EXPECT_NE(base, 0u);
    EXPECT_EQ(idOf(white, sprite, premultiplied), base);
    EXPECT_NE(idOf(white, sprite, BlendFunc::ALPHA_NON_PREMULTIPLIED), base);
    EXPECT_NE(idOf(otherWhite, sprite, premultiplied), base);
    // The program state with a uniform gives 0 whatever the texture and blend.
    EXPECT_EQ(idOf(white, withUniform, premultiplied), 0u);

    // The hash of program, texture, source and destination factors as four 32-bit words.
    const std::uint32_t key[4] = {sprite->getGLProgram()->getProgram(), white, premultiplied.src, premultiplied.dst};
    EXPECT_EQ(base, XXH32(key, sizeof key, 0));
}

// Global order, quad count and model-view are not hashed: re-initialising with new ones keeps the
// id, while a new blend changes it.
TEST_F(RendererTest, TheMaterialIdChangesOnlyWithTextureProgramStateOrBlend) {
    engine::V3F_C4B_T2F_Quad quad;
    QuadCommand command;
    command.init(0, white, sprite, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1, Mat4::IDENTITY, 0);
    const std::uint32_t first = command.getMaterialID();
    Mat4 moved;
    Mat4::createTranslation(10, 20, 0, &moved);
    command.init(3, white, sprite, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 2, moved, 0);
    EXPECT_EQ(command.getMaterialID(), first);
    EXPECT_EQ(command.getQuadCount(), 2);
    // m[12] must hold the 10 from the translation, which shows the new model-view was taken.
    EXPECT_EQ(command.getModelView().m[12], 10.0f);
    command.init(3, white, sprite, BlendFunc::DISABLE, &quad, 1, moved, 0);
    EXPECT_NE(command.getMaterialID(), first);

    // The triangles command follows the same rule.
    engine::TrianglesCommand triangles;
    // The same program, texture and blend give the same id as the quad command, so the two command
    // kinds hash alike.
    triangles.init(0, white, sprite, BlendFunc::ALPHA_PREMULTIPLIED, {}, Mat4::IDENTITY, 0);
    EXPECT_EQ(triangles.getMaterialID(), first);
}

TEST(RenderCommandTest, TheRenderAs3DFlagMakesACommand3DAndKeepsItsDepthWithoutACamera) {
    engine::CustomCommand command;
    EXPECT_FALSE(command.is3D());
    // With the flag set the command is 3D, and with no camera walking it, its depth stays 0.
    command.init(2, Mat4::IDENTITY, engine::RenderCommand::kRenderAs3D);
    EXPECT_TRUE(command.is3D());
    EXPECT_EQ(command.getDepth(), 0.0f);
    EXPECT_EQ(command.getGlobalOrder(), 2.0f);
    // A flags value of 0 clears the 3D flag on re-init.
    command.init(-1, Mat4::IDENTITY, 0);
    EXPECT_FALSE(command.is3D());
    EXPECT_EQ(command.getDepth(), 0.0f);
    // The global-order-only form leaves the 3D flag alone.
    command.init(0, Mat4::IDENTITY, engine::RenderCommand::kRenderAs3D);
    // init with only a global order leaves the 3D flag set by the earlier init.
    command.init(5);
    EXPECT_TRUE(command.is3D());
    EXPECT_EQ(command.getGlobalOrder(), 5.0f);
}

// A node that queues one 3D custom command, recording its name when drawn.
class DepthNode : public engine::Node {
public:
    // The lambda copies the name and keeps the vector's pointer, which must stay valid for as long
    // as the node can be drawn.
    DepthNode(const std::string& name, std::vector<std::string>* order) {
        command.func = [name, order] { order->push_back(name); };
    }
    // Re-initialising on every draw gives the command the node's current transform and the 3D flag
    // before it is queued.
    void draw(engine::Renderer* renderer, const Mat4& transform, std::uint32_t) override {
        command.init(0, transform, engine::RenderCommand::kRenderAs3D);
        renderer->addCommand(&command);
    }
    engine::CustomCommand command;
};

TEST_F(RendererTest, ThreeDCommandsTakeTheirDepthFromTheVisitingCameraAndDrawFarthestFirst) {
    std::vector<std::string> order;
    engine::Scene* scene = engine::Scene::create();
    // Nodes are queued near, far, middle, so a drawing order of far, middle, near shows the depth
    // sort and not the queue order.
    const float depths[] = {100, 300, 200};
    const char* names[] = {"near", "far", "middle"};
    DepthNode* nodes[3];
    for (int i = 0; i < 3; ++i) {
        nodes[i] = new DepthNode(names[i], &order);
        nodes[i]->setPosition3D(engine::Vec3(0, 0, -depths[i]));
        scene->addChild(nodes[i]);
        nodes[i]->release();
    }
    scene->onEnter();
    scene->render(director->getRenderer());
    scene->onExit();

    EXPECT_EQ(order, (std::vector<std::string>{"far", "middle", "near"}));
    // The default camera stands at the director's eye distance in front of the plane z = 0.
    const float eye = director->getZEye();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(nodes[i]->command.is3D());
        // Depth is the eye distance plus how far the node sits behind z = 0, for example eye + 300
        // for "far".
        EXPECT_NEAR(nodes[i]->command.getDepth(), eye + depths[i], 1e-2f) << names[i];
    }
    // Outside a camera's walk the depth stays what it was.
    nodes[0]->command.init(0, Mat4::IDENTITY, engine::RenderCommand::kRenderAs3D);
    EXPECT_NEAR(nodes[0]->command.getDepth(), eye + depths[0], 1e-2f);
}

TEST(RenderCommandTest, ACustomCommandWithoutAFunctionDoesNothing) {
    engine::CustomCommand command;
    // Executing with no function set must do nothing.
    command.execute();
    int calls = 0;
    command.func = [&calls] { ++calls; };
    command.execute();
    EXPECT_EQ(calls, 1);
}

} // namespace
