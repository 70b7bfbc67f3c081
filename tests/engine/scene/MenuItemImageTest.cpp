// Menu items built from picture files, drawn by the director: the picture of each state shows
// where the item stands, and a file that does not load leaves that picture out.

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::MenuItemImage;
using engine::Vec2;
using spritetest::colourNear;
using spritetest::Rgba;

// Every test picture is 32 pixels on each side, so an item centred on (64, 64) covers 16 pixels
// either way, from 48 to 80.
constexpr int kSide = 32;

class MenuItemImageTest : public spritetest::SpriteGLTest {
protected:
    /// A kSide x kSide picture of one colour, written to the test's folder.
    std::string picture(const std::string& name, Rgba colour) {
        // Returns the path that writePng gives back, which is then passed to MenuItemImage::create
        // as a file name.
        return spritetest::writePng(folder, name, kSide, kSide, spritetest::filled(kSide, kSide, colour));
    }

    testsupport::TempDir folder;
};

// The steps below run in order on one item, so each state is reached from the state the previous
// step left behind.
TEST_F(MenuItemImageTest, ShowsThePictureOfEachStateWhereItStands) {
    int activations = 0;
    MenuItemImage* item =
        MenuItemImage::create(picture("normal.png", spritetest::kRed), picture("pressed.png", spritetest::kBlue),
                              picture("disabled.png", spritetest::kGreen), [&activations](engine::Ref*) { ++activations; });
    ASSERT_NE(item, nullptr);
    // The item takes the normal picture's size, 32 x 32.
    EXPECT_TRUE(item->getContentSize().equals(engine::Size(kSide, kSide)));
    item->setPosition(Vec2(64, 64));
    // The menu sits at (0, 0), so the item's position is also its place in the drawn frame.
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(Vec2::ZERO);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(menu);

    struct Step {
        const char* state;
        void (*apply)(MenuItemImage*);
        Rgba expected;
    };
    // Order matters: "unselected" undoes "selected" and "enabled again" undoes "disabled", each
    // time expecting the normal red.
    const Step steps[] = {
        {"normal", [](MenuItemImage*) {}, spritetest::kRed},
        {"selected", [](MenuItemImage* i) { i->selected(); }, spritetest::kBlue},
        {"unselected", [](MenuItemImage* i) { i->unselected(); }, spritetest::kRed},
        {"disabled", [](MenuItemImage* i) { i->setEnabled(false); }, spritetest::kGreen},
        {"enabled again", [](MenuItemImage* i) { i->setEnabled(true); }, spritetest::kRed},
    };
    for (const Step& step : steps) {
        step.apply(item);
        const host::FramePixels frame = drawFrame(scene);
        // The item is centred on (64, 64): its picture spans 48 to 80 on both axes.
        EXPECT_TRUE(colourNear(pixelAt(frame, 64, 64), step.expected)) << step.state;
        // (49, 79) is one pixel inside a corner of the 48 to 80 span, and (46, 64) is two pixels
        // left of its edge, where the frame shows black.
        EXPECT_TRUE(colourNear(pixelAt(frame, 49, 79), step.expected)) << step.state;
        EXPECT_TRUE(colourNear(pixelAt(frame, 46, 64), spritetest::kBlack)) << step.state;
    }
    // activate runs the callback directly without any touch, so the count goes from 0 to exactly
    // 1.
    item->activate();
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuItemImageTest, EmptyOrUnloadableNamesGiveNoPicture) {
    // No picture is ever written under this name, so loading it fails.
    const std::string missing = folder.file("missing.png");
    struct Case {
        const char* name;
        std::string normal, selected, disabled;
        bool hasNormal, hasSelected, hasDisabled;
    };
    const std::string red = picture("red.png", spritetest::kRed);
    // An empty name and a file that does not load both leave that state's picture null, while the
    // other states still load their files.
    const Case cases[] = {
        {"two pictures", red, red, "", true, true, false},
        {"missing selected", red, missing, "", true, false, false},
        {"missing normal", missing, red, red, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuItemImage* item = MenuItemImage::create(c.normal, c.selected, c.disabled);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getNormalImage() != nullptr, c.hasNormal);
        EXPECT_EQ(item->getSelectedImage() != nullptr, c.hasSelected);
        EXPECT_EQ(item->getDisabledImage() != nullptr, c.hasDisabled);
        // The content size follows the normal picture alone: 32 x 32 when it loads and 0 x 0 when
        // it does not, even if the selected and disabled pictures loaded.
        const float side = c.hasNormal ? kSide : 0;
        EXPECT_TRUE(item->getContentSize().equals(engine::Size(side, side)));
    }
}

} // namespace
