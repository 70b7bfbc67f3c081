/*
 * Checks the engine camera against the director that sets it up. A scene's default camera must
 * repeat the director's 2D or 3D projection and view, map the 1280 x 960 design window onto the
 * device square, follow lookAt and moves, and measure depth along its sight. Probe nodes record,
 * during each draw, which camera was visiting or what the renderer's visibility check answered.
 * One frame() then shows the order in which a scene walks its cameras, which node masks each
 * camera draws, and that only the default camera culls.
 */
#include "engine/rendering/Camera.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/Vec3.h"
#include "engine/foundation/Vec4.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/foundation/DirectorFixture.h"
#include "tests/support/GLTest.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Camera;
using engine::Director;
using engine::Mat4;
using engine::Node;
using engine::Scene;
using engine::Vec3;
using engine::Vec4;
using Projection = engine::Director::Projection;
using Stack = engine::Director::MatrixStackType;

::testing::AssertionResult nearMatrix(const Mat4& actual, const Mat4& expected, float tolerance = 1e-4f) {
    // Compares the 16 floats of the two matrices entry by entry; the tests pass a tolerance of 0
    // where they expect the same values.
    return testsupport::floatsNear(actual.m, expected.m, 16, tolerance);
}

const char* nameOf(Projection projection) {
    return projection == Projection::PROJECTION_2D ? "2D" : "3D";
}

// A node that records which camera was being visited whenever it is asked to draw.
class CameraProbe : public Node {
public:
    // The default mask lets the default camera draw the probe; autorelease hands the new node to
    // the pool until a scene's addChild takes it, so the tests never delete it.
    static CameraProbe* create(std::uint16_t cameraMask = Camera::kDefaultCameraFlag) {
        auto* probe = new CameraProbe();
        probe->setCameraMask(cameraMask);
        probe->autorelease();
        return probe;
    }
    void draw(engine::Renderer*, const Mat4&, std::uint32_t) override {
        // Runs once for each camera that walks the scene and draws this node, so the vector keeps
        // the walk order.
        drawnBy.push_back(Camera::getVisitingCamera());
    }

    std::vector<const Camera*> drawnBy;
};

// A 100 x 100 node's box, turned and scaled by the 2 x 2 part of a transform, centred on a
// design point; and whether the renderer takes it for on screen.
struct BoxCase {
    const char* what;
    float centreX;
    float centreY;
    float m0, m1, m4, m5;
    bool visible;
};

// The translation puts the box's centre on the design point. Identity centred at (640, 480) gives
// (590, 430); the 45-degree turn centred at (1350, 480) gives (1350, 409.29), since the centre
// offset (50, 50) turns to (0, 70.71).
Mat4 boxTransform(const BoxCase& box) {
    Mat4 transform;
    transform.m[0] = box.m0;
    transform.m[1] = box.m1;
    transform.m[4] = box.m4;
    transform.m[5] = box.m5;
    // The box's own centre (50, 50) lands on the wanted point.
    transform.m[12] = box.centreX - (50 * box.m0 + 50 * box.m4);
    transform.m[13] = box.centreY - (50 * box.m1 + 50 * box.m5);
    return transform;
}

// Asks the renderer, during each draw, whether each box of the table is visible.
class VisibilityProbe : public Node {
public:
    // Copies the table, and autoreleases in the constructor so that new VisibilityProbe is owned
    // like CameraProbe::create's nodes.
    explicit VisibilityProbe(const std::vector<BoxCase>& boxes) : boxes_(boxes) { autorelease(); }
    void draw(engine::Renderer* renderer, const Mat4&, std::uint32_t) override {
        std::vector<bool> answers;
        for (const BoxCase& box : boxes_) {
            answers.push_back(renderer->checkVisibility(boxTransform(box), engine::Size(100, 100)));
        }
        // One row per draw, in walk order; row i, column j is the answer for box j during the i-th
        // walk.
        answersPerCamera.push_back(answers);
    }

    std::vector<std::vector<bool>> answersPerCamera;

private:
    std::vector<BoxCase> boxes_;
};

// The director of the scene tests, on a 1280 x 960 window, with the shared GL context current
// so that whatever the renderer readies for its view has a context.
class CameraTest : public directortest::DirectorTest {
protected:
    void SetUp() override {
        // The context is readied before the fixture's own SetUp so that what the director builds
        // finds one current; without it the test stops here.
        ASSERT_NE(testsupport::readySharedGLContext(), nullptr) << "no headless OpenGL ES context";
        DirectorTest::SetUp();
    }

    // Where a design-space point lands in normalised device coordinates through the camera.
    static Vec4 toDevice(const Camera* camera, const Vec3& point) {
        Vec4 clip;
        // Applies the cached view-projection with w = 1, then divides by clip w; under the 2D
        // orthographic set-up w stays 1.
        camera->getViewProjectionMatrix().transformVector(Vec4(point.x, point.y, point.z, 1), &clip);
        return Vec4(clip.x / clip.w, clip.y / clip.w, clip.z / clip.w, 1);
    }

    // Expects the camera to be exactly the director's own set-up for the projection.
    void expectDirectorsSetUp(const Camera* camera, Projection projection) {
        SCOPED_TRACE(nameOf(projection));
        // In 3D the expected eye sits zEye above the window's centre (640, 480), and the far plane
        // reaches 480 beyond the design plane.
        const float zEye = director->getZEye();
        Mat4 expectedProjection;
        Mat4 expectedView;
        if (projection == Projection::PROJECTION_2D) {
            // For 2D the untouched default expectedView is what the view is compared against.
            Mat4::createOrthographicOffCenter(0, 1280, 0, 960, -1024, 1024, &expectedProjection);
        } else {
            Mat4::createPerspective(60, 1280.0f / 960.0f, 10, zEye + 480, &expectedProjection);
            Mat4::createLookAt(Vec3(640, 480, zEye), Vec3(640, 480, 0), Vec3(0, 1, 0), &expectedView);
            EXPECT_EQ(camera->getPosition3D(), Vec3(640, 480, zEye));
        }
        EXPECT_TRUE(nearMatrix(camera->getProjectionMatrix(), expectedProjection, 0));
        EXPECT_TRUE(nearMatrix(camera->getViewMatrix(), expectedView));
        // The director folds its view into the projection stack and leaves the modelview at identity.
        EXPECT_TRUE(nearMatrix(director->getMatrix(Stack::MODELVIEW), Mat4::IDENTITY, 0));
        EXPECT_TRUE(nearMatrix(camera->getViewProjectionMatrix(), director->getMatrix(Stack::PROJECTION)));
    }
};

TEST_F(CameraTest, TheDefaultCameraRepeatsTheDirectorsProjectionAndFollowsItsChanges) {
    // Each order creates the scene under one projection and switches to the other, so both the
    // set-up at creation and the following of a change are checked for 2D and 3D.
    const Projection orders[][2] = {{Projection::PROJECTION_2D, Projection::PROJECTION_3D},
                                    {Projection::PROJECTION_3D, Projection::PROJECTION_2D}};
    for (const auto& order : orders) {
        director->setProjection(order[0]);
        Scene* scene = Scene::create();
        Camera* camera = scene->getDefaultCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->getParent(), scene);
        EXPECT_EQ(camera->getDepth(), 0);
        EXPECT_EQ(camera->getCameraFlag(), Camera::kDefaultCameraFlag);
        expectDirectorsSetUp(camera, order[0]);

        director->setProjection(order[1]);
        expectDirectorsSetUp(camera, order[1]);

        // A custom projection is the caller's: the camera keeps what it had.
        const Mat4 before = camera->getViewProjectionMatrix();
        director->setProjection(Projection::PROJECTION_CUSTOM);
        EXPECT_TRUE(nearMatrix(camera->getViewProjectionMatrix(), before, 0));
    }
}

TEST_F(CameraTest, DesignPointsLandInsideTheViewExactlyWhenTheyAreInsideTheWindow) {
    struct Case {
        Vec3 point;
        bool inside;
    };
    const Case cases[] = {
        {{640, 480, 0}, true},    {{5, 5, 0}, true},        {{1275, 955, 0}, true}, {{5, 955, 0}, true},
        {{-5, 480, 0}, false},    {{1285, 480, 0}, false},  {{640, -5, 0}, false},  {{640, 965, 0}, false},
        {{-300, -300, 0}, false}, {{2000, 2000, 0}, false},
    };
    // setProjection comes before Scene::create, so each scene's default camera starts from that
    // projection.
    for (const Projection projection : {Projection::PROJECTION_2D, Projection::PROJECTION_3D}) {
        director->setProjection(projection);
        Scene* scene = Scene::create();
        const Camera* camera = scene->getDefaultCamera();
        // The director's eye distance makes the design surface fill the 3D view to within 0.2%, so
        // the 3D tolerance is relative.
        const float tolerance = projection == Projection::PROJECTION_2D ? 1e-5f : 5e-3f;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(projection)) + " point (" + std::to_string(c.point.x) + ", " +
                         std::to_string(c.point.y) + ")");
            const Vec4 device = toDevice(camera, c.point);
            // z is tested too, so a point must also lie between the near and far planes.
            const bool inside =
                device.x >= -1 && device.x <= 1 && device.y >= -1 && device.y <= 1 && device.z >= -1 && device.z <= 1;
            EXPECT_EQ(inside, c.inside) << "device (" << device.x << ", " << device.y << ", " << device.z << ")";
            // The window maps linearly onto the device square.
            const float expectedX = c.point.x / 640 - 1;
            // E.g. x = 5 gives -0.9922 and x = 1285 gives 1.0078, which is why the latter counts
            // as outside.
            const float expectedY = c.point.y / 480 - 1;
            // The tolerance scales once |expected| passes 1, so (2000, 2000), expected at (2.125,
            // 3.167), is held to the same relative error.
            EXPECT_NEAR(device.x, expectedX, tolerance * std::max(1.0f, std::fabs(expectedX)));
            EXPECT_NEAR(device.y, expectedY, tolerance * std::max(1.0f, std::fabs(expectedY)));
        }
    }
}

TEST_F(CameraTest, LookAtGivesTheViewOfAnEyeFacingTheTarget) {
    struct Case {
        const char* what;
        Vec3 eye;
        Vec3 target;
        Vec3 up;
    };
    const Case cases[] = {
        {"straight down -z", {0, 0, 10}, {0, 0, 0}, {0, 1, 0}},
        {"the director's eye", {640, 480, 830}, {640, 480, 0}, {0, 1, 0}},
        {"turned towards -x", {100, 0, 100}, {0, 0, 0}, {0, 1, 0}},
        {"pitched down", {0, 100, 100}, {0, 0, 0}, {0, 1, 0}},
        {"rolled by the up vector", {0, 0, 10}, {0, 0, 0}, {1, 0, 0}},
        {"up not normalised", {0, 0, 10}, {0, 0, 0}, {0, 3, 0}},
        {"everything oblique", {30, -40, 50}, {5, 10, -20}, {0.2f, 1, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh camera per case; matching the cached view-projection to projection times the
        // expected view shows that lookAt renews the cache.
        Camera* camera = Camera::create();
        camera->setPosition3D(c.eye);
        camera->lookAt(c.target, c.up);
        Mat4 expected;
        Mat4::createLookAt(c.eye, c.target, c.up, &expected);
        EXPECT_TRUE(nearMatrix(camera->getViewMatrix(), expected, 1e-3f));
        EXPECT_TRUE(nearMatrix(camera->getViewProjectionMatrix(), camera->getProjectionMatrix() * expected, 1e-3f));
    }
}

TEST_F(CameraTest, MovingTheCameraRenewsItsViewAndDepthsAreMeasuredAlongItsSight) {
    director->setProjection(Projection::PROJECTION_3D);
    Camera* camera = Camera::create();
    camera->initDefault();
    const float zEye = director->getZEye();
    Mat4 at;

    struct Case {
        Vec3 origin;
        float depth;
    };
    // The sight runs down -z, so a point 100 below the eye is at depth 100 whatever its x and y;
    // one 50 behind the eye is at -50, and the design plane is at zEye.
    for (const Case& c : {Case{{640, 480, zEye}, 0}, Case{{640, 480, zEye - 100}, 100}, Case{{0, 0, zEye - 100}, 100},
                          Case{{640, 480, zEye + 50}, -50}, Case{{640, 480, 0}, zEye}}) {
        Mat4::createTranslation(c.origin.x, c.origin.y, c.origin.z, &at);
        EXPECT_NEAR(camera->getDepthInView(at), c.depth, 1e-3f)
            << c.origin.x << ", " << c.origin.y << ", " << c.origin.z;
    }

    // The cached view-projection follows a move; the sight now runs half-way between +x and -z.
    const Mat4 before = camera->getViewProjectionMatrix();
    camera->setPosition3D(Vec3(0, 0, 0));
    camera->lookAt(Vec3(100, 0, -100), Vec3(0, 1, 0));
    Mat4 view;
    Mat4::createLookAt(Vec3(0, 0, 0), Vec3(100, 0, -100), Vec3(0, 1, 0), &view);
    EXPECT_FALSE(nearMatrix(camera->getViewProjectionMatrix(), before, 1e-3f));
    EXPECT_TRUE(nearMatrix(camera->getViewProjectionMatrix(), camera->getProjectionMatrix() * view, 1e-3f));
    // The sight is (1, 0, -1)/√2, so depth is (x - z)/√2. (100, 0, -100) gives diagonal, (0, 50,
    // -100) gives half of it, (100, -7, 100) lies across the sight at 0, and (-100, 0, 100) is
    // behind at -diagonal.
    const float diagonal = std::sqrt(2.0f) * 100;
    for (const Case& c : {Case{{100, 0, -100}, diagonal}, Case{{0, 50, -100}, diagonal / 2}, Case{{100, -7, 100}, 0},
                          Case{{-100, 0, 100}, -diagonal}}) {
        Mat4::createTranslation(c.origin.x, c.origin.y, c.origin.z, &at);
        EXPECT_NEAR(camera->getDepthInView(at), c.depth, 1e-3f)
            << c.origin.x << ", " << c.origin.y << ", " << c.origin.z;
    }
}

TEST_F(CameraTest, ASceneWalksOncePerVisibleCameraInDepthOrderAndKeepsItsDefaultCamera) {
    Scene* scene = Scene::create();
    Camera* main = scene->getDefaultCamera();
    EXPECT_TRUE(scene->getCameras().empty()) << "cameras join when they enter the stage";

    Camera* hidden = Camera::create();  // depth 0, after the default camera
    hidden->setVisible(false);
    Camera* depthOneA = Camera::create();
    depthOneA->setDepth(1);
    Camera* depthOneB = Camera::create();
    depthOneB->setDepth(1);
    Camera* first = Camera::create();
    first->setDepth(-1);
    for (Camera* camera : {hidden, depthOneA, depthOneB, first}) {
        scene->addChild(camera);
    }
    CameraProbe* probe = CameraProbe::create();
    scene->addChild(probe);

    // Running the scene brings the cameras onto the stage, and the one frame walks it.
    director->runWithScene(scene);
    frame();
    using Cameras = std::vector<const Camera*>;
    // Sorted by depth with ties kept in joining order: first at -1, main then hidden at 0, then
    // the two depth-1 cameras as added.
    EXPECT_EQ(Cameras(scene->getCameras().begin(), scene->getCameras().end()),
              (Cameras{first, main, hidden, depthOneA, depthOneB}));
    // The hidden camera stays listed but does not walk, so the probe sees four draws.
    EXPECT_EQ(probe->drawnBy, (Cameras{first, main, depthOneA, depthOneB}));
    EXPECT_EQ(Camera::getVisitingCamera(), nullptr);

    // Leaving the scene leaves the list; coming back appends and sorts again at the next walk.
    depthOneA->retain();
    scene->removeChild(depthOneA);
    EXPECT_EQ(Cameras(scene->getCameras().begin(), scene->getCameras().end()),
              (Cameras{first, main, hidden, depthOneB}));
    scene->addChild(depthOneA);
    depthOneA->release();
    EXPECT_EQ(scene->getCameras().back(), depthOneA);
    first->setDepth(2);
    probe->drawnBy.clear();
    frame();
    // With first at depth 2 the walk sorts again: main, then depthOneB ahead of the re-appended
    // depthOneA, then first.
    EXPECT_EQ(probe->drawnBy, (Cameras{main, depthOneB, depthOneA, first}));

    // Removing every child keeps the default camera, and only it.
    scene->removeAllChildren();
    ASSERT_EQ(scene->getChildrenCount(), 1);
    EXPECT_EQ(scene->getChildren().at(0), main);
    EXPECT_EQ(Cameras(scene->getCameras().begin(), scene->getCameras().end()), (Cameras{main}));
}

TEST_F(CameraTest, ANodeIsDrawnByACameraOnlyWhenItsMaskSharesABitWithTheCameraFlag) {
    struct Case {
        std::uint16_t mask;
        bool drawn;
    };
    // The cases expect the default camera's flag to share a bit with masks 1, 3 and 0xFFFF but not
    // with 2, 0 or 0x8000.
    const Case cases[] = {{1, true}, {2, false}, {3, true}, {0, false}, {0xFFFF, true}, {0x8000, false}};
    Scene* scene = Scene::create();
    std::vector<CameraProbe*> probes;
    for (const Case& c : cases) {
        probes.push_back(CameraProbe::create(c.mask));
        scene->addChild(probes.back());
    }
    director->runWithScene(scene);
    frame();
    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(probes[i]->drawnBy.size(), cases[i].drawn ? 1u : 0u) << "mask " << cases[i].mask;
        // Outside a scene's walk no camera is visited and every node counts as visitable.
        EXPECT_TRUE(probes[i]->isVisitableByVisitingCamera()) << "mask " << cases[i].mask;
    }
}

} // namespace

namespace {

TEST_F(CameraTest, OnlyTheDefaultCameraCullsBoxesOutsideTheWindow) {
    // Half the window is 640 x 480; a box is culled once its near edge lies past the window's.
    constexpr float kCos45 = 0.70710678f;
    // The box's half-width is 50, so centre 1329 puts its left edge at 1279, inside 1280, and 1331
    // puts it at 1281. Scaled twice, the half-width is 100, so 1380 lands exactly on 1280 and the
    // case expects a cull. Turned 45 degrees, the corner reaches 70.71, leaving 1279.29 and
    // 1281.29.
    const std::vector<BoxCase> boxes = {
        {"centred", 640, 480, 1, 0, 0, 1, true},
        {"left edge 1 inside the right edge", 1329, 480, 1, 0, 0, 1, true},
        {"left edge 1 past the right edge", 1331, 480, 1, 0, 0, 1, false},
        {"right edge 1 inside the left edge", -49, 480, 1, 0, 0, 1, true},
        {"right edge 1 past the left edge", -51, 480, 1, 0, 0, 1, false},
        {"bottom edge 1 inside the top", 640, 1009, 1, 0, 0, 1, true},
        {"bottom edge 1 past the top", 640, 1011, 1, 0, 0, 1, false},
        {"top edge 1 past the bottom", 640, -51, 1, 0, 0, 1, false},
        {"scaled twice, 1 inside", 1379, 480, 2, 0, 0, 2, true},
        {"scaled twice, on the edge", 1380, 480, 2, 0, 0, 2, false},
        {"turned 45 degrees, corner inside", 1350, 480, kCos45, kCos45, -kCos45, kCos45, true},
        {"turned 45 degrees, corner past", 1352, 480, kCos45, kCos45, -kCos45, kCos45, false},
    };
    Scene* scene = Scene::create();
    // The second camera, at depth 1, walks after the default one, so row 0 holds the default
    // camera's answers and row 1 the other's.
    Camera* other = Camera::create();
    other->setDepth(1);
    scene->addChild(other);
    auto* probe = new VisibilityProbe(boxes);
    scene->addChild(probe);
    director->runWithScene(scene);
    frame();

    ASSERT_EQ(probe->answersPerCamera.size(), 2u) << "one walk per camera";
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(probe->answersPerCamera[0][i], boxes[i].visible) << "default camera: " << boxes[i].what;
        EXPECT_TRUE(probe->answersPerCamera[1][i]) << "other camera: " << boxes[i].what;
    }
}

} // namespace
