// A scene drawn through its cameras: one whole draw per visible camera, lowest depth first, and
// only the nodes whose camera mask lets the camera through.

#include "engine/scene/Scene.h"

#include "engine/foundation/Color.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/scene/TransitionFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace transitiontest {
namespace {

using engine::Camera;
using engine::Color3B;
using engine::Color4B;
using engine::LayerColor;
using engine::Scene;
using spritetest::colourNear;

using SceneTest = SceneGLTest;

// Every draw of a half-transparent white layer over the black frame closes half of the gap to
// white, so the grey level counts the draws.
TEST_F(SceneTest, EachVisibleCameraDrawsTheWholeSceneOnceLowestDepthFirst) {
    struct Extra {
        int depth;
        bool visible;
    };
    struct Case {
        const char* what;
        std::vector<Extra> extras;  // added in this order after the default camera
        std::vector<int> drawOrder;  // indexes: 0 the default camera, i the i-th extra
    };
    const Case cases[] = {
        {"the default camera alone", {}, {0}},
        {"one more of depth 1 draws after it", {{1, true}}, {0, 1}},
        {"one of depth -1 draws first though it arrived later", {{-1, true}}, {1, 0}},
        {"equal depths keep their order of arrival", {{1, true}, {0, true}, {1, true}}, {0, 2, 1, 3}},
        {"a hidden camera is skipped", {{1, false}, {2, true}}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = Scene::create();
        std::vector<const Camera*> cameras = {scene->getDefaultCamera()};
        for (const Extra& extra : c.extras) {
            Camera* camera = Camera::create();
            camera->setDepth(extra.depth);
            camera->setVisible(extra.visible);
            scene->addChild(camera);
            cameras.push_back(camera);
        }
        scene->addChild(LayerColor::create(Color4B(255, 255, 255, 128)));
        CameraProbe* probe = CameraProbe::create();
        scene->addChild(probe);
        director->replaceScene(scene);
        frame();

        Cameras expected;
        for (int index : c.drawOrder) {
            expected.push_back(cameras[index]);
        }
        EXPECT_EQ(probe->drawnBy, expected);
        EXPECT_EQ(director->getRenderer()->getDrawnBatches(), c.drawOrder.size()) << "one layer draw per camera";
        const double uncovered = std::pow(1.0 - 128.0 / 255.0, static_cast<double>(c.drawOrder.size()));
        const auto grey = static_cast<std::uint8_t>(std::lround(255 * (1 - uncovered)));
        EXPECT_TRUE(colourNear(centre(), Rgba{grey, grey, grey, 255}, 3));
    }
}

TEST_F(SceneTest, ACameraDrawsOnlyTheNodesWhoseMaskSharesABitWithItsFlag) {
    struct Case {
        std::uint16_t redMask;
        std::uint16_t blueMask;  // the blue layer lies over the red one
        Rgba seen;
        std::uint64_t draws;
    };
    const Case cases[] = {
        {1, 1, spritetest::kBlue, 2},  {1, 2, spritetest::kRed, 1},   {2, 0x8000, spritetest::kBlack, 0},
        {2, 3, spritetest::kBlue, 1},  {0xFFFF, 0, spritetest::kRed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("red mask " + std::to_string(c.redMask) + ", blue mask " + std::to_string(c.blueMask));
        Scene* scene = Scene::create();
        LayerColor* red = LayerColor::create(Color4B(Color3B::RED));
        red->setCameraMask(c.redMask);
        scene->addChild(red);
        LayerColor* blue = LayerColor::create(Color4B(Color3B::BLUE));
        blue->setCameraMask(c.blueMask);
        scene->addChild(blue);
        director->replaceScene(scene);
        frame();
        EXPECT_TRUE(colourNear(centre(), c.seen));
        EXPECT_EQ(director->getRenderer()->getDrawnBatches(), c.draws);
    }
}

} // namespace
} // namespace transitiontest
