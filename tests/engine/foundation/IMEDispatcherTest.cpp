// The input-method dispatcher: one attached receiver for text, every receiver for keyboard notices.

#include "engine/foundation/IMEDelegate.h"
#include "engine/foundation/IMEDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::IMEDispatcher;
using engine::IMEKeyboardNotificationInfo;
using Calls = std::vector<std::string>;

/// A receiver that logs "<name>:<call>" and answers the attach and detach questions as told.
class Receiver : public engine::IMEDelegate {
public:
    // All receivers in a test log into one shared list, so the order of calls across receivers can
    // be checked; the list must outlive them. canAttach and canDetach are the answers the
    // dispatcher gets when it asks.
    Receiver(const std::string& name, Calls* calls, bool canAttach = true, bool canDetach = true)
        : name_(name), calls_(calls), canAttach_(canAttach), canDetach_(canDetach) {}

    bool canAttachWithIME() override { return canAttach_; }
    bool canDetachWithIME() override { return canDetach_; }
    void didAttachWithIME() override { note("attached"); }
    void didDetachWithIME() override { note("detached"); }
    void insertText(const char* text, size_t length) override { note("text " + std::string(text, length)); }
    void deleteBackward() override { note("backspace"); }
    // std::to_string prints a float with six decimals, so a duration of 0.25 is logged as
    // 0.250000.
    void keyboardWillShow(IMEKeyboardNotificationInfo& info) override {
        note("willShow " + std::to_string(info.duration));
    }
    void keyboardDidHide(IMEKeyboardNotificationInfo&) override { note("didHide"); }

    // Lets a test change the detach answer after the receiver is attached.
    void setCanDetach(bool canDetach) { canDetach_ = canDetach; }

private:
    void note(const std::string& what) { calls_->push_back(name_ + ":" + what); }

    std::string name_;
    Calls* calls_;
    bool canAttach_;
    bool canDetach_;
};

/// Keeps the base answers, so it can never be attached; logs any text that reaches it.
class Refuser : public engine::IMEDelegate {
public:
    explicit Refuser(Calls* calls) : calls_(calls) {}
    void insertText(const char* text, size_t length) override { calls_->push_back(std::string(text, length)); }

private:
    Calls* calls_;
};

// With IMEDelegate's own answers, attach and detach both fail and the content text is empty. No
// delegate is attached when the text is sent, so it reaches no one.
TEST(IMEDispatcher, DelegateWithTheBaseAnswersIsNeverAttachedAndTextIsDropped) {
    Calls calls;
    Refuser refuser(&calls);
    EXPECT_FALSE(refuser.attachWithIME());
    EXPECT_FALSE(refuser.detachWithIME());
    EXPECT_EQ(refuser.getContentText(), "");
    IMEDispatcher::getInstance()->dispatchInsertText("a", 1);  // nobody attached: dropped
    EXPECT_TRUE(calls.empty());
}

// The dispatcher is one shared instance. These receivers live on the stack and are removed from it
// when they go out of scope, as the later tests show, which keeps tests apart.
TEST(IMEDispatcher, TextAndBackspaceGoToTheAttachedDelegateOnly) {
    Calls calls;
    Receiver first("first", &calls);
    Receiver second("second", &calls);
    ASSERT_TRUE(first.attachWithIME());

    // The empty text and the null text with length 4 add nothing to the log, so the dispatcher
    // does not forward them.
    IMEDispatcher::getInstance()->dispatchInsertText("gol", 3);
    IMEDispatcher::getInstance()->dispatchInsertText("", 0);
    IMEDispatcher::getInstance()->dispatchInsertText(nullptr, 4);
    IMEDispatcher::getInstance()->dispatchDeleteBackward();
    EXPECT_FALSE(second.detachWithIME()) << "only the attached delegate can detach";
    EXPECT_TRUE(first.detachWithIME());
    // After first detaches, this text has no receiver and is dropped.
    IMEDispatcher::getInstance()->dispatchInsertText("x", 1);
    EXPECT_EQ(calls, (Calls{"first:attached", "first:text gol", "first:backspace", "first:detached"}));
}

// Attaching a new delegate needs a yes from the current one's canDetach and from the new one's
// canAttach. Either refusal leaves old attached with no detach logged. Once both agree, old is
// detached before next is attached.
TEST(IMEDispatcher, SwitchingNeedsTheOldDelegateToLetGoAndDetachesItBeforeAttachingTheNew) {
    Calls calls;
    Receiver old("old", &calls, true, false);
    Receiver next("next", &calls);
    Receiver unwilling("unwilling", &calls, false, true);
    ASSERT_TRUE(old.attachWithIME());

    EXPECT_FALSE(next.attachWithIME()) << "the attached one refuses to detach";
    old.setCanDetach(true);
    EXPECT_FALSE(unwilling.attachWithIME()) << "the new one refuses to attach";
    EXPECT_TRUE(next.attachWithIME());
    IMEDispatcher::getInstance()->dispatchInsertText("k", 1);
    EXPECT_EQ(calls, (Calls{"old:attached", "old:detached", "next:attached", "next:text k"}));
}

// The inner receiver is destroyed while still attached, and the log shows no detached call for it.
// The text is then dropped, and survivor can attach because no delegate is left to refuse.
TEST(IMEDispatcher, DestroyingTheAttachedDelegateLeavesNoneAttachedWithoutACallback) {
    Calls calls;
    Receiver survivor("survivor", &calls);
    {
        Receiver attached("attached", &calls);
        ASSERT_TRUE(attached.attachWithIME());
    }
    IMEDispatcher::getInstance()->dispatchInsertText("a", 1);
    EXPECT_TRUE(survivor.attachWithIME()) << "no attached delegate is left to refuse";
    EXPECT_EQ(calls, (Calls{"attached:attached", "survivor:attached"}));
}

// Keyboard notices go to every delegate that still exists, attached or not, newest first. gone was
// destroyed before the dispatch, so it gets nothing.
TEST(IMEDispatcher, KeyboardNoticesReachEveryLiveDelegateNewestFirst) {
    Calls calls;
    Receiver older("older", &calls);
    Receiver newer("newer", &calls);
    ASSERT_TRUE(older.attachWithIME());
    {
        Receiver gone("gone", &calls);
    }
    IMEKeyboardNotificationInfo info;
    info.duration = 0.25f;
    IMEDispatcher::getInstance()->dispatchKeyboardWillShow(info);
    IMEDispatcher::getInstance()->dispatchKeyboardDidHide(info);
    EXPECT_EQ(calls, (Calls{"older:attached", "newer:willShow 0.250000", "older:willShow 0.250000", "newer:didHide",
                            "older:didHide"}));
}

} // namespace
