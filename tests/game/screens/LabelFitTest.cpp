// Fitting a label into the box of the picture it is written on: the game's wide Korean and
// Japanese names and lines shrink, or wrap where the box has room, until they stay inside; a
// word that cannot be broken shrinks; a text that fits is left exactly as it was made.

#include "engine/scene/Label.h"
#include "game/screens/LabelFit.h"
#include "game/screens/ScreenFrame.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

using engine::Size;

class LabelFitTest : public screentest::ScreenHarness {};

TEST_F(LabelFitTest, WideTextsShrinkOrWrapUntilTheyStayInsideTheirBoxes) {
    struct Case {
        const char* language;
        const char* text;
        float fontSize;
        Size box;
        bool wraps;
    };
    const Case cases[] = {
        {"ja", "モジャモジャーズ", 17, {112, 0}, false},            // a nickname on a team table
        {"ja", "地下九百九十九階", 15, {112, 0}, false},            // a city on a team table
        {"ko", "다음엔 동네 향우회 기념대회다!", 15, {176, 0}, false}, // the ceremony's bubble
        {"ja", "対戦相手が見つかりません。", 17, {112, 56}, true},  // the PVP search on a team table
        {"ko", "상대를 찾지 못했습니다.", 17, {112, 56}, true},
        {"en", "Taletetellers", 17, {60, 56}, false},               // one word: no break helps
    };
    for (const Case& c : cases) {
        setLanguage(c.language);
        engine::Label* label = ScreenFrame::label(c.text, c.fontSize);
        const Size made = label->getContentSize();
        ASSERT_GT(made.width, c.box.width) << c.text;
        fitLabel(label, c.box);
        const Size fitted = label->getContentSize();
        EXPECT_LE(fitted.width, c.box.width) << c.text;
        EXPECT_LE(fitted.height, c.box.height > 0 ? c.box.height : made.height) << c.text;
        EXPECT_EQ(fitted.height > made.height, c.wraps) << c.text;
        EXPECT_EQ(label->getString(), c.text) << "the text itself stays";
    }
}

TEST_F(LabelFitTest, ATextThatFitsIsLeftAsItWasMade) {
    setLanguage("ja");
    engine::Label* label = ScreenFrame::label("クアトロギア", 15);
    const Size made = label->getContentSize();
    fitLabel(label, Size(112, 56));
    EXPECT_EQ(label->getTTFConfig().fontSize, 15);
    EXPECT_TRUE(label->getDimensions().equals(Size::ZERO));
    EXPECT_TRUE(label->getContentSize().equals(made));
}

} // namespace
