// The edit box with a recording implementation: what it forwards and when (the font once both
// name and size are known, the field's starting keyboard, the keyboard's overlap as a move up
// and its negative on hide, the keyboard opened on a tap's release), and its background
// following its size.

#include "engine/ui/EditBox.h"

#include "engine/foundation/IMEDispatcher.h"
#include "engine/ui/Scale9Sprite.h"
#include "tests/engine/ui/RecordingEditBoxImpl.h"
#include "tests/engine/ui/WidgetFixture.h"

#include <gtest/gtest.h>

namespace {

using editboxtest::Calls;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::EditBox;

class EditBoxTest : public widgettest::WidgetTest {
protected:
    /// A box of the size at the position, anchored at its bottom left, on the scene.
    EditBox* makeBox(const Size& size, const Vec2& position) {
        EditBox* box = EditBox::create(size, engine::ui::Scale9Sprite::create());
        box->setAnchorPoint(Vec2::ZERO);
        box->setPosition(position);
        scene->addChild(box);
        return box;
    }

    Calls forwarded() {
        Calls made = implCalls;
        implCalls.clear();
        return made;
    }

    static void keyboard(void (engine::IMEDispatcher::*notice)(engine::IMEKeyboardNotificationInfo&),
                         const Rect& end) {
        engine::IMEKeyboardNotificationInfo info;
        info.end = end;
        info.duration = 0.25f;
        (engine::IMEDispatcher::getInstance()->*notice)(info);
    }

    Calls implCalls;
    editboxtest::RecordingFactory factory{&implCalls};
};

TEST_F(EditBoxTest, AppliesTheFontOnceBothNameAndSizeAreKnownInEitherOrder) {
    EditBox* sizeFirst = makeBox(Size(200, 40), Vec2::ZERO);
    forwarded();
    sizeFirst->setFontSize(30);
    EXPECT_TRUE(forwarded().empty());
    sizeFirst->setFontName("fonts/a.ttf");
    EXPECT_EQ(forwarded(), Calls{"setFont fonts/a.ttf 30"});

    EditBox* nameFirst = makeBox(Size(200, 40), Vec2::ZERO);
    forwarded();
    nameFirst->setFontName("fonts/b.ttf");
    EXPECT_TRUE(forwarded().empty());
    nameFirst->setFontSize(34);
    EXPECT_EQ(forwarded(), Calls{"setFont fonts/b.ttf 34"});
}

TEST_F(EditBoxTest, ReportsSingleLineWhileItsFieldStartsWithTheDefaultKeyboard) {
    EditBox* box = makeBox(Size(200, 40), Vec2::ZERO);
    EXPECT_EQ(box->getInputMode(), EditBox::InputMode::SINGLE_LINE);
    EXPECT_EQ(forwarded(), Calls{"setInputMode 0"});
    EXPECT_STREQ(box->getText(), "");  // the implementation has none
}

TEST_F(EditBoxTest, AsksForTheKeyboardsOverlapAsAMoveUpAndItsNegativeOnHide) {
    makeBox(Size(200, 40), Vec2(300, 50));
    forwarded();
    const Rect bottomStrip(0, 0, 1280, 120);
    keyboard(&engine::IMEDispatcher::dispatchKeyboardWillShow, bottomStrip);
    // The box's bottom is at 50, less the 4-point margin: 120 - 46.
    EXPECT_EQ(forwarded(), Calls{"move 74"});
    keyboard(&engine::IMEDispatcher::dispatchKeyboardWillHide, Rect(0, -120, 1280, 120));
    EXPECT_EQ(forwarded(), Calls{"move -74"});
}

TEST_F(EditBoxTest, ABoxTheKeyboardMissesAsksForNoMove) {
    makeBox(Size(200, 40), Vec2(300, 500));
    forwarded();
    keyboard(&engine::IMEDispatcher::dispatchKeyboardWillShow, Rect(0, 0, 1280, 120));
    EXPECT_TRUE(forwarded().empty());
    // Hiding still moves the view back by the last overlap, none yet.
    keyboard(&engine::IMEDispatcher::dispatchKeyboardWillHide, Rect(0, -120, 1280, 120));
    EXPECT_EQ(forwarded(), Calls{"move -0"});
}

TEST_F(EditBoxTest, OpensTheKeyboardOnATapsReleaseOnlyWhenTheFingerStaysOnTheBox) {
    makeBox(Size(200, 40), Vec2(300, 50));
    forwarded();
    place(400, 70);
    touch(engine::EventTouch::EventCode::BEGAN);
    EXPECT_TRUE(forwarded().empty());
    touch(engine::EventTouch::EventCode::ENDED);
    EXPECT_EQ(forwarded(), Calls{"openKeyboard"});

    place(400, 70);
    touch(engine::EventTouch::EventCode::BEGAN);
    place(700, 300);
    touch(engine::EventTouch::EventCode::MOVED);
    touch(engine::EventTouch::EventCode::ENDED);
    EXPECT_TRUE(forwarded().empty());
}

TEST_F(EditBoxTest, LeavingTheStageClosesTheKeyboard) {
    EditBox* box = makeBox(Size(200, 40), Vec2::ZERO);
    forwarded();
    box->removeFromParent();
    EXPECT_EQ(forwarded(), Calls{"closeKeyboard"});
}

TEST_F(EditBoxTest, TheBackgroundFollowsANewSizeAtTheNextDraw) {
    engine::ui::Scale9Sprite* background = engine::ui::Scale9Sprite::create();
    EditBox* box = EditBox::create(Size(200, 40), background);
    scene->addChild(box);
    EXPECT_TRUE(background->getContentSize().equals(Size(200, 40)));
    EXPECT_EQ(background->getPosition(), Vec2(100, 20));
    box->setContentSize(Size(300, 60));
    frame();
    EXPECT_TRUE(background->getContentSize().equals(Size(300, 60)));
    EXPECT_EQ(background->getPosition(), Vec2(150, 30));
}

} // namespace
