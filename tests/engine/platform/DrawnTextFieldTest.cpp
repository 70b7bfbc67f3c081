// The drawn text field's editing without a window: each insertion or deletion offered whole to
// the delegate with its UTF-16 range (a surrogate pair deleted as one character), refused changes
// leaving the text, Return inserting nothing, text that is not UTF-8 dropped, and one field at a
// time holding the text input.

#include "engine/platform/DrawnTextField.h"

#include "engine/foundation/IMEDispatcher.h"
#include "tests/engine/foundation/DirectorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DrawnTextField;
using Calls = std::vector<std::string>;

/// Logs every question and notice; refuses a change while `refuse` is set.
class RecordingFieldDelegate : public engine::DrawnTextFieldDelegate {
public:
    bool textFieldShouldBeginEditing(DrawnTextField*) override {
        calls.push_back("begin?");
        return true;
    }
    bool textFieldShouldChangeCharacters(DrawnTextField*, int location, int length,
                                         const std::string& replacement) override {
        calls.push_back("change " + std::to_string(location) + "+" + std::to_string(length) + " '" + replacement +
                        "'");
        return !refuse;
    }
    void textFieldTextChanged(DrawnTextField* field) override { calls.push_back("changed " + field->getText()); }
    void textFieldShouldReturn(DrawnTextField*) override { calls.push_back("return"); }
    bool textFieldShouldEndEditing(DrawnTextField*) override {
        calls.push_back("end?");
        return true;
    }

    Calls calls;
    bool refuse = false;
};

class DrawnTextFieldTest : public directortest::DirectorTest {
protected:
    DrawnTextField* makeField(RecordingFieldDelegate* delegate) {
        DrawnTextField* field = DrawnTextField::create(engine::Rect(0, 0, 272, 48));
        field->setDelegate(delegate);
        return field;
    }

    static void type(const std::string& text) {
        engine::IMEDispatcher::getInstance()->dispatchInsertText(text.c_str(), text.size());
    }
    static void backspace() { engine::IMEDispatcher::getInstance()->dispatchDeleteBackward(); }

    RecordingFieldDelegate delegate;
};

TEST_F(DrawnTextFieldTest, OffersEachChangeWholeWithItsUtf16Range) {
    DrawnTextField* field = makeField(&delegate);
    ASSERT_TRUE(field->becomeFirstResponder());
    type("a😀");
    type("\n");
    backspace();
    delegate.refuse = true;
    type("b");
    backspace();
    delegate.refuse = false;
    type("\xC3");  // a lone lead byte
    EXPECT_EQ(delegate.calls, (Calls{"begin?", "change 0+0 'a😀'", "changed a😀", "return", "change 1+2 ''",
                                     "changed a", "change 1+0 'b'", "change 0+1 ''"}));
    EXPECT_EQ(field->getText(), "a");
}

TEST_F(DrawnTextFieldTest, OneFieldAtATimeHoldsTheTextInput) {
    RecordingFieldDelegate other;
    DrawnTextField* first = makeField(&delegate);
    DrawnTextField* second = makeField(&other);
    ASSERT_TRUE(first->becomeFirstResponder());
    ASSERT_TRUE(second->becomeFirstResponder());
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_EQ(DrawnTextField::getFirstResponder(), second);
    EXPECT_EQ(delegate.calls, (Calls{"begin?", "end?"}));
    type("x");
    EXPECT_EQ(first->getText(), "");
    EXPECT_EQ(second->getText(), "x");
    ASSERT_TRUE(second->resignFirstResponder());
    EXPECT_EQ(DrawnTextField::getFirstResponder(), nullptr);
    type("y");
    EXPECT_EQ(second->getText(), "x");
}

} // namespace
