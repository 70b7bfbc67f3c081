// Layouts drawn by the director into the headless frame, written as PNG files and checked by
// pixels: nested stencil clipping (and past the stencil's 8 bits), scissor clipping inside a
// scroll view or a clipping layout and after a move, the solid and gradient backgrounds, the
// nine-slice background picture, and a clone drawing as its model does.

#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/FrameFolder.h"
#include "tests/engine/ui/FlatBlocks.h"
#include "tests/engine/ui/NineSliceFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/GLCallLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using spritetest::colourNear;
using spritetest::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

class LayoutDrawTest : public spritetest::SpriteGLTest {
protected:
    void SetUp() override {
        SpriteGLTest::SetUp();
        director->setProjection(engine::Director::Projection::PROJECTION_2D);
    }

    /// A layout covering `rect` of its parent's space, clipping by `type`.
    static Layout* clippingLayout(const Rect& rect, Layout::ClippingType type) {
        Layout* layout = Layout::create();
        layout->setContentSize(rect.size);
        layout->setPosition(rect.origin);
        layout->setClippingType(type);
        layout->setClippingEnabled(true);
        return layout;
    }

    /// A flat sprite of `colour` covering the whole frame, whatever its parent's place.
    static engine::Sprite* flood(const Color3B& colour) { return uitest::flatBlock(Rect(-500, -500, 1000, 1000), colour); }

    static engine::Scene* sceneWith(engine::Node* node) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        return scene;
    }

    /// Draws the scene and keeps the frame as `name` for a person to look at.
    host::FramePixels drawAndKeep(engine::Scene* scene, const std::string& name) {
        const host::FramePixels frame = drawFrame(scene);
        EXPECT_TRUE(host::writeFramePNG(frame, uitest::framePath(name)));
        return frame;
    }


    /// Whether exactly `rect` shows `colour`: every pixel inside, none outside.
    static ::testing::AssertionResult fills(const host::FramePixels& frame, Rgba colour, const Rect& rect) {
        int inside = 0;
        int outside = 0;
        uitest::countColour(frame, colour, rect, &inside, &outside);
        const int area = static_cast<int>(rect.size.width * rect.size.height);
        if (inside == area && outside == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << inside << " of " << area << " pixels inside, " << outside
                                             << " outside";
    }

    bool stencilTestOn() const { return engine::gl::glIsEnabled(GL_STENCIL_TEST) != GL_FALSE; }
    bool scissorTestOn() const { return director->getOpenGLView()->isScissorEnabled(); }
};

/// The (reference, mask) pairs of every glStencilFunc in the log.
std::vector<std::pair<unsigned, unsigned>> stencilFunctions(const testsupport::GLCallLog& log) {
    std::vector<std::pair<unsigned, unsigned>> functions;
    for (const std::string& call : log.calls()) {
        unsigned function = 0;
        unsigned reference = 0;
        unsigned mask = 0;
        if (std::sscanf(call.c_str(), "glStencilFunc(%u, %u, %u)", &function, &reference, &mask) == 3) {
            functions.emplace_back(reference, mask);
        }
    }
    return functions;
}

TEST_F(LayoutDrawTest, NestedStencilLayoutsDrawTheirContentOnlyWhereAllOfThemOverlap) {
    // World rectangles: (20, 20) 150 x 110, (80, 60) 150 x 120, (40, 90) 100 x 100. Each layout
    // floods the frame with its colour, then holds the next one.
    Layout* outer = clippingLayout(Rect(20, 20, 150, 110), Layout::ClippingType::STENCIL);
    Layout* middle = clippingLayout(Rect(60, 40, 150, 120), Layout::ClippingType::STENCIL);
    Layout* inner = clippingLayout(Rect(-40, 30, 100, 100), Layout::ClippingType::STENCIL);
    outer->addChild(flood(Color3B(0, 0, 255)));
    outer->addChild(middle);
    middle->addChild(flood(Color3B(0, 255, 0)));
    middle->addChild(inner);
    inner->addChild(flood(Color3B(255, 0, 0)));
    engine::Scene* scene = sceneWith(outer);

    testsupport::GLCallLog log;
    const host::FramePixels frame = drawAndKeep(scene, "layout-stencil-nested.png");
    // Each level tests its own bit and every one below it; the innermost all three.
    const auto functions = stencilFunctions(log);
    const auto tested = [&](unsigned bits) {
        return std::find(functions.begin(), functions.end(), std::make_pair(bits, bits)) != functions.end();
    };
    EXPECT_TRUE(tested(1));
    EXPECT_TRUE(tested(3));
    EXPECT_TRUE(tested(7));
    EXPECT_NE(std::find(log.calls().begin(), log.calls().end(), "glStencilFunc(514, 7, 7)"), log.calls().end());
    EXPECT_EQ(std::count(log.calls().begin(), log.calls().end(), "glDrawArrays(6, 0, 4)"), 3)
        << "one full-frame clear of its bit per layout";
    EXPECT_FALSE(stencilTestOn());

    const Rect all(80, 90, 60, 40);
    EXPECT_TRUE(fills(frame, kRed, all));
    int inside = 0;
    int outside = 0;
    uitest::countColour(frame, kGreen, Rect(80, 60, 90, 70), &inside, &outside);
    EXPECT_EQ(inside, 90 * 70 - 60 * 40);
    EXPECT_EQ(outside, 0);
    uitest::countColour(frame, kBlue, Rect(20, 20, 150, 110), &inside, &outside);
    EXPECT_EQ(inside, 150 * 110 - 90 * 70);
    EXPECT_EQ(outside, 0);

    // The stencil depth is back at the start: the next frame draws the same.
    EXPECT_EQ(drawFrame(scene).rgba, frame.rgba);
}

TEST_F(LayoutDrawTest, StencilLayoutsBeyondEightLevelsDrawWithinTheEnclosingOnes) {
    // Nine layouts, each 5 points inside its parent and 10 smaller: the eighth covers (45, 45)
    // 130 x 80 of the world, the ninth (50, 50) 120 x 70 but has no bit left to clip with.
    Layout* outermost = clippingLayout(Rect(10, 10, 200, 150), Layout::ClippingType::STENCIL);
    Layout* innermost = outermost;
    for (int level = 2; level <= 9; ++level) {
        Layout* next = clippingLayout(Rect(5, 5, 210 - 10 * level, 160 - 10 * level), Layout::ClippingType::STENCIL);
        innermost->addChild(next);
        innermost = next;
    }
    innermost->addChild(flood(Color3B(255, 0, 0)));
    engine::Scene* scene = sceneWith(outermost);

    testsupport::CapturedLog captured;
    testsupport::GLCallLog log;
    const host::FramePixels frame = drawAndKeep(scene, "layout-stencil-nine-deep.png");
    drawFrame(scene);
    EXPECT_EQ(captured.linesContaining("beyond the stencil buffer's 8 bits"), 1u);
    EXPECT_TRUE(fills(frame, kRed, Rect(45, 45, 130, 80)));
    EXPECT_FALSE(stencilTestOn());
    // No reference or mask past the stencil's 8 bits.
    for (const auto& [reference, mask] : stencilFunctions(log)) {
        EXPECT_LE(reference, 255u);
        EXPECT_LE(mask, 255u);
    }
}

TEST_F(LayoutDrawTest, ScissorLayoutInsideAnotherScissorClipsToWhereBothMeetAndPutsItBack) {
    // The holder's window is (20, 20) 120 x 100 of the world; the layout's content floods the
    // frame; a strip drawn after the layout, inside the holder, spans the frame's width.
    const Rect holderRect(20, 20, 120, 100);
    enum class Holder { ScrollView, ClippingLayout };
    struct Case {
        const char* name;
        Holder holder;
        Rect layout;  // world points
        Rect red;     // where the layout's content shows
    };
    const Case cases[] = {
        {"scroll-view-overlapping", Holder::ScrollView, Rect(80, 60, 120, 100), Rect(80, 60, 60, 60)},
        // Apart: the layout's content shows nowhere.
        {"scroll-view-apart", Holder::ScrollView, Rect(160, 130, 90, 50), Rect(0, 0, 0, 0)},
        {"layout-overlapping", Holder::ClippingLayout, Rect(80, 60, 120, 100), Rect(80, 60, 60, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* holder = nullptr;
        if (c.holder == Holder::ScrollView) {
            engine::extension::ScrollView* view = engine::extension::ScrollView::create();
            view->setViewSize(holderRect.size);
            view->setContentSize(holderRect.size);
            view->setPosition(holderRect.origin);
            holder = view;
        } else {
            holder = clippingLayout(holderRect, Layout::ClippingType::SCISSOR);
        }
        Layout* layout =
            clippingLayout(Rect(c.layout.origin - holderRect.origin, c.layout.size), Layout::ClippingType::SCISSOR);
        layout->addChild(flood(Color3B(255, 0, 0)));
        holder->addChild(layout);
        holder->addChild(uitest::flatBlock(Rect(-20, 0, 256, 20), Color3B(0, 255, 0)));
        const host::FramePixels frame = drawAndKeep(sceneWith(holder), std::string("layout-scissor-in-") + c.name + ".png");

        EXPECT_TRUE(fills(frame, kRed, c.red));
        // The holder's window is back for the strip drawn after the layout.
        EXPECT_TRUE(fills(frame, kGreen, Rect(20, 20, 120, 20)));
        EXPECT_FALSE(scissorTestOn());
    }
}

TEST_F(LayoutDrawTest, ScissorLayoutClipsAtItsNewPlaceAfterItOrAnAncestorMoves) {
    struct Case {
        const char* name;
        bool moveParent;
    };
    for (const Case c : {Case{"layout", false}, Case{"parent", true}}) {
        SCOPED_TRACE(c.name);
        engine::Node* parent = engine::Sprite::create();
        Layout* layout = clippingLayout(Rect(20, 20, 60, 60), Layout::ClippingType::SCISSOR);
        layout->addChild(flood(Color3B(255, 0, 0)));
        parent->addChild(layout);
        engine::Scene* scene = sceneWith(parent);
        EXPECT_TRUE(fills(drawFrame(scene), kRed, Rect(20, 20, 60, 60)));

        if (c.moveParent) {
            parent->setPosition(Vec2(100, 60));
        } else {
            layout->setPosition(Vec2(120, 80));
        }
        const host::FramePixels moved = drawAndKeep(scene, std::string("layout-scissor-moved-") + c.name + ".png");
        EXPECT_TRUE(fills(moved, kRed, Rect(120, 80, 60, 60)));
    }
}

TEST_F(LayoutDrawTest, SolidBackgroundGivesWayToAGradient) {
    Layout* layout = Layout::create();
    layout->setContentSize(Size(120, 80));
    layout->setPosition(Vec2(40, 30));
    layout->setBackgroundColor(Color3B(200, 40, 40));
    layout->setBackgroundColorType(Layout::BackGroundColorType::SOLID);
    engine::Scene* scene = sceneWith(layout);
    const Rgba solid{200, 40, 40, 255};
    EXPECT_TRUE(fills(drawAndKeep(scene, "layout-background-solid.png"), solid, Rect(40, 30, 120, 80)));

    // From blue at the top to green at the bottom (the default direction points down).
    layout->setBackgroundGradientColors(Color3B(0, 0, 255), Color3B(0, 255, 0));
    layout->setBackgroundColorType(Layout::BackGroundColorType::GRADIENT);
    const host::FramePixels frame = drawAndKeep(scene, "layout-background-gradient.png");
    int inside = 0;
    int outside = 0;
    uitest::countColour(frame, solid, Rect(40, 30, 120, 80), &inside, &outside);
    EXPECT_EQ(inside + outside, 0) << "the solid layer is gone";
    EXPECT_TRUE(colourNear(pixelAt(frame, 41, 108), kBlue, 8));
    EXPECT_TRUE(colourNear(pixelAt(frame, 158, 31), kGreen, 8));
    const Rgba middle = pixelAt(frame, 100, 70);
    EXPECT_GT(middle.b, 60);
    EXPECT_GT(middle.g, 60);
    EXPECT_TRUE(colourNear(pixelAt(frame, 39, 70), spritetest::kBlack, 0));
    EXPECT_TRUE(colourNear(pixelAt(frame, 160, 70), spritetest::kBlack, 0));
}

TEST_F(LayoutDrawTest, NineSliceBackgroundPictureStretchesToTheLayoutAndFollowsItsSize) {
    testsupport::TempDir folder;
    const std::string picture =
        spritetest::writePng(folder, "panel.png", ninetest::kPictureSide, ninetest::kPictureSide, ninetest::picture());
    Layout* layout = Layout::create();
    layout->setContentSize(Size(200, 140));
    layout->setPosition(Vec2(20, 20));
    layout->setBackgroundImageNineSlice(true);
    layout->setBackgroundImage(picture);
    engine::Scene* scene = sceneWith(layout);

    struct Case {
        const char* name;
        Size size;
    };
    for (const Case c : {Case{"layout-background-nine-slice.png", Size(200, 140)},
                         Case{"layout-background-nine-slice-resized.png", Size(100, 60)}}) {
        SCOPED_TRACE(c.name);
        layout->setContentSize(c.size);
        const host::FramePixels frame = drawAndKeep(scene, c.name);
        const int left = 20;
        const int bottom = 20;
        const int right = left + static_cast<int>(c.size.width);
        const int top = bottom + static_cast<int>(c.size.height);
        // Corners keep their 10 points, the centre fills the middle, nothing lies outside.
        EXPECT_TRUE(colourNear(pixelAt(frame, left + 5, top - 5), ninetest::ninthColour(0, 0)));
        EXPECT_TRUE(colourNear(pixelAt(frame, right - 5, bottom + 5), ninetest::ninthColour(2, 2)));
        EXPECT_TRUE(colourNear(pixelAt(frame, left + 5, (top + bottom) / 2), ninetest::ninthColour(0, 1)));
        EXPECT_TRUE(colourNear(pixelAt(frame, left + 30, (top + bottom) / 2), ninetest::ninthColour(1, 1)));
        EXPECT_TRUE(colourNear(pixelAt(frame, (left + right) / 2, (top + bottom) / 2), ninetest::ninthColour(1, 1)));
        EXPECT_TRUE(colourNear(pixelAt(frame, right + 1, (top + bottom) / 2), spritetest::kBlack, 0));
        EXPECT_TRUE(colourNear(pixelAt(frame, left - 1, (top + bottom) / 2), spritetest::kBlack, 0));
    }

    // Without nine-slicing the picture is drawn at its own size, centred.
    layout->setBackgroundImageNineSlice(false);
    const host::FramePixels whole = drawFrame(scene);
    EXPECT_TRUE(colourNear(pixelAt(whole, 70 - 10, 50 + 10), ninetest::ninthColour(0, 0)));
    EXPECT_TRUE(colourNear(pixelAt(whole, 70 - 20, 50), spritetest::kBlack, 0));
}

TEST_F(LayoutDrawTest, CloneDrawsAsItsModelWithChildrenParametersAndBackgroundsOfItsOwn) {
    testsupport::TempDir folder;
    const std::string picture =
        spritetest::writePng(folder, "panel.png", ninetest::kPictureSide, ninetest::kPictureSide, ninetest::picture());
    // A clipping row with a gradient and a nine-slice picture behind three solid squares, the
    // last one past the row's end.
    Layout* model = clippingLayout(Rect(20, 30, 200, 100), Layout::ClippingType::STENCIL);
    model->setLayoutType(Layout::Type::HORIZONTAL);
    model->setBackgroundColorType(Layout::BackGroundColorType::GRADIENT);
    model->setBackgroundGradientColors(Color3B(40, 40, 90), Color3B(90, 40, 40));
    model->setBackgroundGradientVector(Vec2(1, 0));
    model->setBackgroundColorOpacity(200);
    model->setBackgroundImageNineSlice(true);
    model->setBackgroundImage(picture);
    model->setBackgroundImageCapInsets(Rect(10, 10, 10, 10));
    model->setWrapFocus(true);
    model->setFocusGoesToChild(false);
    for (const Color3B& colour : {Color3B(255, 0, 0), Color3B(0, 255, 0), Color3B(0, 0, 255)}) {
        Layout* square = Layout::create();
        square->setContentSize(Size(70, 50));
        square->setBackgroundColorType(Layout::BackGroundColorType::SOLID);
        square->setBackgroundColor(colour);
        model->addChild(square);
        static_cast<engine::ui::LinearLayoutParameter*>(square->getLayoutParameter())
            ->setMargin(engine::ui::Margin(5, 10, 0, 0));
    }
    // Kept past its scene, which the copy's replaces.
    model->retain();
    const host::FramePixels modelFrame = drawAndKeep(sceneWith(model), "layout-clone-model.png");
    Layout* copy = static_cast<Layout*>(model->clone());
    const host::FramePixels copyFrame = drawAndKeep(sceneWith(copy), "layout-clone-copy.png");
    EXPECT_EQ(copyFrame.rgba, modelFrame.rgba);
    // The third square is cut at the row's right edge.
    EXPECT_TRUE(colourNear(pixelAt(copyFrame, 219, 100), kBlue));
    EXPECT_TRUE(colourNear(pixelAt(copyFrame, 221, 100), spritetest::kBlack, 0));

    EXPECT_EQ(copy->getLayoutType(), Layout::Type::HORIZONTAL);
    EXPECT_TRUE(copy->isClippingEnabled());
    EXPECT_EQ(copy->getClippingType(), Layout::ClippingType::STENCIL);
    EXPECT_TRUE(copy->isWrapFocus());
    EXPECT_FALSE(copy->isFocusGoesToChild());
    EXPECT_EQ(copy->getBackgroundImageFile(), picture);
    EXPECT_TRUE(copy->getBackgroundImageCapInsets().equals(Rect(10, 10, 10, 10)));
    EXPECT_EQ(copy->getBackgroundColorOpacity(), 200);
    ASSERT_EQ(copy->getChildrenCount(), 3);
    for (ssize_t i = 0; i < 3; ++i) {
        auto* original = static_cast<engine::ui::Widget*>(model->getChildren().at(i));
        auto* cloned = static_cast<engine::ui::Widget*>(copy->getChildren().at(i));
        EXPECT_NE(cloned, original);
        ASSERT_NE(cloned->getLayoutParameter(), nullptr);
        EXPECT_NE(cloned->getLayoutParameter(), original->getLayoutParameter());
        // Independent copies: the model's change stays the model's.
        original->getLayoutParameter()->setMargin(engine::ui::Margin());
        EXPECT_EQ(cloned->getLayoutParameter()->getMargin(), engine::ui::Margin(5, 10, 0, 0));
    }
    model->release();
}

} // namespace
