// Scroll views drawn by the director into the headless frame: a view inside another draws only
// where both windows meet; a view wholly outside the enclosing one leaves the enclosing scissor
// in force, so its content shows through the enclosing window; either way the enclosing scissor
// is back, exactly, for what follows.

#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/scene/SpriteFixture.h"
#include "tests/engine/ui/FrameFolder.h"
#include "tests/engine/ui/FlatBlocks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::extension::ScrollView;
using spritetest::colourNear;
using spritetest::Rgba;

class ScrollViewDrawTest : public spritetest::SpriteGLTest {
protected:
    void SetUp() override {
        SpriteGLTest::SetUp();
        director->setProjection(engine::Director::Projection::PROJECTION_2D);
    }

    static ScrollView* viewAt(const Rect& rect) {
        ScrollView* view = ScrollView::create();
        view->setViewSize(rect.size);
        view->setContentSize(rect.size);
        view->setPosition(rect.origin);
        return view;
    }
};

TEST_F(ScrollViewDrawTest, NestedViewDrawsWhereBothWindowsMeetAndTheOuterScissorComesBack) {
    const Rect outerRect(20, 20, 120, 100);
    struct Case {
        const char* name;
        Rect inner;         // world points
        Rect redExpected;   // where the inner view's content shows
    };
    const Case cases[] = {
        {"overlapping", Rect(80, 60, 120, 100), Rect(80, 60, 60, 60)},
        // Wholly outside: the outer scissor stays in force, and the content (which covers the
        // frame) shows in the outer window, above the strip drawn later.
        {"apart", Rect(160, 130, 90, 50), Rect(20, 40, 120, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* outer = viewAt(outerRect);
        ScrollView* inner = viewAt(Rect(c.inner.origin - outerRect.origin, c.inner.size));
        // The inner content covers the frame; the strip after the inner view spans it too.
        inner->addChild(uitest::flatBlock(Rect(-300, -300, 800, 800), Color3B(255, 0, 0)));
        outer->addChild(inner);
        outer->addChild(uitest::flatBlock(Rect(-20, 0, 256, 20), Color3B(0, 255, 0)));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(outer);
        const host::FramePixels frame = drawFrame(scene);
        EXPECT_TRUE(host::writeFramePNG(frame, uitest::framePath(std::string("scroll-view-nested-") + c.name + ".png")));
        EXPECT_FALSE(director->getOpenGLView()->isScissorEnabled());

        int inside = 0;
        int outside = 0;
        uitest::countColour(frame, Rgba{255, 0, 0, 255}, c.redExpected, &inside, &outside);
        EXPECT_EQ(inside, int(c.redExpected.size.width * c.redExpected.size.height));
        EXPECT_EQ(outside, 0);
        // The strip drawn after the inner view is clipped to the outer window again.
        uitest::countColour(frame, Rgba{0, 255, 0, 255}, Rect(20, 20, 120, 20), &inside, &outside);
        EXPECT_EQ(inside, 120 * 20);
        EXPECT_EQ(outside, 0);
    }
}

} // namespace
