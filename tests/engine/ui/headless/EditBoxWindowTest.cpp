// Edit boxes in the whole program's stack, headless, on a 1280 x 960 window at scale 1 (a pixel
// is a design point): a click opens the drawn field over the box, text typed through the view's
// input entry points is held to the maximum length, Return ends the editing, and the keyboard's
// notices move the view. Frames are kept as PNG files under the test home's "frames/ui" folder.

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/Touch.h"
#include "engine/platform/DrawnTextField.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PlatformSubviews.h"
#include "engine/platform/SoftKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/EditBoxImplLinux.h"
#include "engine/ui/Scale9Sprite.h"
#include "host/window/AppHost.h"
#include "host/window/DeviceSettings.h"
#include "host/window/TextInput.h"
#include "tests/support/HeadlessWindow.h"
#include "tests/support/SceneApplication.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace {

using engine::EAGLView;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::EditBox;
using engine::ui::EditBoxImplLinux;
using Calls = std::vector<std::string>;

// The window matches the design size, and screenScale is set to 1 in SetUp, so one window pixel is
// one design point.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 960;
const Size kBoxSize(272, 48);
// Boxes are anchored at zero, so these are bottom-left corners: the name box covers y 200..248 and
// the team box y 100..148.
const Vec2 kNameBoxAt(400, 200);
const Vec2 kTeamBoxAt(400, 100);
// The text's colour, found nowhere else on the screen.
const engine::Color3B kTextColour(255, 230, 0);
constexpr const char* kFont = "fonts/08SeoulNamsanEB.ttf";

/// Logs "<box>:begin", "<box>:changed <text>", "<box>:end" and "<box>:return".
class RecordingDelegate : public engine::ui::EditBoxDelegate {
public:
    // calls_ is not owned: it points at the fixture's log, which is declared before the delegates
    // and so outlives them.
    RecordingDelegate(std::string name, Calls* calls) : name_(std::move(name)), calls_(calls) {}
    void editBoxEditingDidBegin(EditBox*) override { calls_->push_back(name_ + ":begin"); }
    void editBoxEditingDidEnd(EditBox*) override { calls_->push_back(name_ + ":end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        calls_->push_back(name_ + ":changed " + text);
    }
    void editBoxReturn(EditBox*) override { calls_->push_back(name_ + ":return"); }

private:
    std::string name_;
    Calls* calls_;
};

// Each box uses kTextColour for typed text and white for its placeholder, so textPixels can count
// the typed text alone. The parent keeps the box through addChild.
EditBox* makeBox(engine::Node* parent, const Vec2& position, RecordingDelegate* delegate) {
    EditBox* box = EditBox::create(kBoxSize, engine::ui::Scale9Sprite::create("ui/namebar.png"));
    box->setAnchorPoint(Vec2::ZERO);
    box->setPosition(position);
    box->setFontName(kFont);
    box->setFontSize(30);
    box->setFontColor(kTextColour);
    box->setPlaceholderFontColor(engine::Color3B::WHITE);
    box->setPlaceHolder("Player");
    // The tests show what this limit allows: "Seoul" plus one Korean syllable reaches six and is
    // accepted, while two syllables would make seven and are refused whole.
    box->setMaxLength(6);
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    box->setDelegate(delegate);
    parent->addChild(box);
    return box;
}

class EditBoxWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the window opens so that it opens at scale 1.
        host::deviceSettings().screenScale = 1.0f;
        // Opening the window runs the application, which builds the scene through buildScene. A
        // failed ASSERT here stops the test before its body runs.
        ASSERT_TRUE(window.open(application, kWindowWidth, kWindowHeight));
        view = engine::Director::getInstance()->getOpenGLView()->getEAGLView();
    }
    void TearDown() override {
        window.close();
        // The keyboard height is set through a static call, so it is reset here to keep the next
        // test from starting with a keyboard.
        engine::SoftKeyboard::setHeight(0);
    }

    engine::Scene* buildScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(30, 60, 110, 255)));
        nameBox = makeBox(scene, kNameBoxAt, &nameDelegate);
        teamBox = makeBox(scene, kTeamBoxAt, &teamDelegate);
        // A button over the top of the screen that logs when a finger reaches it.
        auto* button = engine::EventListenerTouchOneByOne::create();
        button->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            // Touches below y 700 are declined, so clicks on the boxes (y 100..248) never reach
            // this listener, while a click at (640, 800) is claimed.
            if (touch->getLocation().y < 700) {
                return false;
            }
            calls.push_back("button:began");
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(button, scene);
        return scene;
    }

    // The cast relies on the boxes running on the Linux implementation.
    static EditBoxImplLinux* implOf(EditBox* box) { return static_cast<EditBoxImplLinux*>(box->getImpl()); }

    /// Clicks the window at a design point and runs one refresh.
    void click(const Vec2& point) {
        const int x = static_cast<int>(point.x);
        // Design y grows upward and window y grows downward: design (500, 220) becomes window
        // (500, 740).
        const int y = kWindowHeight - static_cast<int>(point.y);
        window->injector().mouseDown(x, y);
        window->injector().mouseUp(x, y);
        // One refresh delivers the injected press and release.
        window->stepRefreshes(1);
    }

    host::FramePixels keepFrame(const std::string& name) {
        const host::FramePixels frame = window.nextFrame();
        // Saved under "ui/" in the frames folder, as named by the caller.
        testsupport::HeadlessWindow::keep(frame, "ui/" + name);
        return frame;
    }

    /// Pixels of the text's colour inside the rectangle (design points), and within 40 points
    /// around it.
    static std::pair<int, int> textPixels(const host::FramePixels& frame, const Rect& box) {
        int inside = 0;
        int around = 0;
        for (int y = 0; y < kWindowHeight; ++y) {
            for (int x = 0; x < kWindowWidth; ++x) {
                // Frame rows count from the top, so design row y is frame row 959 - y. For
                // example, design row 0 reads frame row 959.
                const std::uint8_t* p = frame.at(x, kWindowHeight - 1 - y);
                // These bounds accept kTextColour (255, 230, 0) and its antialiased tints. They
                // reject the white placeholder and the background (30, 60, 110), because both have
                // high blue.
                const bool text = p[0] > 200 && p[1] > 170 && p[2] < 90;
                if (!text) {
                    continue;
                }
                // Each pixel is tested at its centre, so a pixel on the box's edge counts as
                // inside or outside without ambiguity.
                const Vec2 point(x + 0.5f, y + 0.5f);
                if (box.containsPoint(point)) {
                    ++inside;
                } else if (Rect(box.origin.x - 40, box.origin.y - 40, box.size.width + 80, box.size.height + 80)
                               .containsPoint(point)) {
                    ++around;
                }
            }
        }
        return {inside, around};
    }

    Calls calls;
    RecordingDelegate nameDelegate{"name", &calls};
    RecordingDelegate teamDelegate{"team", &calls};
    EditBox* nameBox = nullptr;
    EditBox* teamBox = nullptr;
    EAGLView* view = nullptr;
    testsupport::SceneApplication application{[this] { return buildScene(); }};
    // Declared last so it is destroyed first, before the application and the members the scene's
    // callbacks use.
    testsupport::HeadlessWindow window;  // after the application, which it must not outlive
};

TEST_F(EditBoxWindowTest, AClickOpensTheFieldOverTheBoxWhereTypingIsHeldToTheLimitUntilReturn) {
    const Rect boxRect(kNameBoxAt, kBoxSize);
    // Kept before any click, while only the placeholder is shown.
    keepFrame("edit-box-placeholder.png");

    // Clicks inside the name box at design (500, 220).
    click(kNameBoxAt + Vec2(100, 20));
    engine::DrawnTextField* field = implOf(nameBox)->getTextField();
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(host::isTextInputActive());
    // The field's frame uses window coordinates from the top: 960 - 200 - 48 = 712.
    EXPECT_EQ(field->getFrame().origin, Vec2(400, 712));
    EXPECT_TRUE(field->getFrame().size.equals(Size(272, 48)));
    EXPECT_EQ(calls, Calls{"name:begin"});
    calls.clear();

    // Each accepted letter gives one change notice.
    for (const char* letter : {"S", "e", "o", "u", "l"}) {
        view->insertText(letter);
    }
    view->insertText("서울");  // two more units than the six the box takes: refused whole
    // Composing text is shown but not reported to the delegate; the log has no entry for it.
    view->setMarkedText("ㅅ");
    const host::FramePixels editing = keepFrame("edit-box-editing.png");
    const auto [editingInside, editingAround] = textPixels(editing, boxRect);
    EXPECT_GT(editingInside, 50);
    // While editing, the text is drawn inside the box and none spills into the band around it.
    EXPECT_EQ(editingAround, 0);

    // One syllable brings the text to exactly six units, so it is accepted.
    view->insertText("서");
    view->deleteBackward();
    // A newline ends the editing: the end notice comes before the return notice.
    view->insertText("\n");
    EXPECT_EQ(calls, (Calls{"name:changed S", "name:changed Se", "name:changed Seo", "name:changed Seou",
                            "name:changed Seoul", "name:changed Seoul서", "name:changed Seoul", "name:end",
                            "name:return"}));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(host::isTextInputActive());
    EXPECT_EQ(implOf(nameBox)->getLabel()->getString(), "Seoul");
    EXPECT_STREQ(nameBox->getText(), "Seoul");

    const host::FramePixels done = keepFrame("edit-box-after-return.png");
    const auto [inside, around] = textPixels(done, boxRect);
    EXPECT_GT(inside, 50);
    EXPECT_EQ(around, 0);
}

TEST_F(EditBoxWindowTest, TextTypedAtTheWindowReachesTheFieldOnlyWhileItEdits) {
    host::EventInjector& keys = window->injector();
    // Typed before any box edits: the text and the Return below reach no box and log nothing.
    keys.text("lost");
    keys.returnKey();
    window->stepRefreshes(1);
    click(kNameBoxAt + Vec2(100, 20));
    for (const char* letter : {"S", "e", "o", "u", "l"}) {
        keys.text(letter);
    }
    keys.text("서울");
    // An input method composing: the window system reports the text so far.
    SDL_Event composing{};
    // The event is pushed straight onto SDL's queue, and the next refresh turns it into the view's
    // marked text.
    composing.type = SDL_TEXTEDITING;
    std::strcpy(composing.edit.text, "ㅅ");
    SDL_PushEvent(&composing);
    window->stepRefreshes(1);
    EXPECT_EQ(view->markedText(), "ㅅ");
    keys.text("서");
    keys.backspace();
    keys.returnKey();
    window->stepRefreshes(1);
    // Typing at the window yields the same notices as the direct view calls in the test above,
    // plus the begin notice from the click.
    EXPECT_EQ(calls, (Calls{"name:begin", "name:changed S", "name:changed Se", "name:changed Seo",
                            "name:changed Seou", "name:changed Seoul", "name:changed Seoul서", "name:changed Seoul",
                            "name:end", "name:return"}));
    EXPECT_EQ(implOf(nameBox)->getLabel()->getString(), "Seoul");
    EXPECT_FALSE(host::isTextInputActive());
}

TEST_F(EditBoxWindowTest, ATextOverALoweredLimitCanStillBeShortened) {
    // Setting the text directly logs no notice, and it leaves five units against the lower limit
    // of three set next.
    implOf(nameBox)->setText("Seoul");
    nameBox->setMaxLength(3);
    click(kNameBoxAt + Vec2(100, 20));
    // While the text is over the limit, "x" is refused with no change notice.
    view->insertText("x");
    // Deleting is still allowed above the limit: "Seou", then "Seo".
    view->deleteBackward();
    view->deleteBackward();
    EXPECT_EQ(calls, (Calls{"name:begin", "name:changed Seou", "name:changed Seo"}));
}

TEST_F(EditBoxWindowTest, ABoxDestroyedWhileEditingEndsItsFieldTellingNoOne) {
    // The extra reference keeps the box alive after its removal from the scene.
    nameBox->retain();
    nameBox->removeFromParent();  // leaving the stage ends any editing; this box edits off it
    // Starts editing directly, without a click.
    implOf(nameBox)->openKeyboard();
    engine::DrawnTextField* field = implOf(nameBox)->getTextField();
    ASSERT_TRUE(field->isFirstResponder());
    calls.clear();

    // Releases the test's reference, so the box is destroyed while its field still edits.
    nameBox->release();
    window->stepRefreshes(1);
    // Ending the field this way sends neither the end nor the return notice.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(view->subviews().list().empty());
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_FALSE(host::isTextInputActive());
    view->insertText("late");  // reaches no one
}

TEST_F(EditBoxWindowTest, EscapeEndsTheEditingAndIsNotTheBackKey) {
    auto* keys = engine::EventListenerKeyboard::create();
    // Logs on any key release, so a key that reached the game shows up as "game:back".
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode, engine::Event*) { calls.push_back("game:back"); };
    engine::Director* director = engine::Director::getInstance();
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, director->getRunningScene());
    click(kNameBoxAt + Vec2(100, 20));
    // While editing, this key ends the editing, which is reported as end then return, and it does
    // not reach the game's listener.
    window->injector().backKey();
    window->stepRefreshes(1);
    EXPECT_EQ(calls, (Calls{"name:begin", "name:end", "name:return"}));
    // With no editing in progress, the same key reaches the game.
    window->injector().backKey();
    window->stepRefreshes(1);
    EXPECT_EQ(calls.back(), "game:back");
}

TEST_F(EditBoxWindowTest, WithAKeyboardAClickElsewhereEndsTheEditingFirstAndASecondBoxMovesTheView) {
    // From here on, a click that starts editing brings up a keyboard 300 points tall.
    engine::SoftKeyboard::setHeight(300);
    click(kNameBoxAt + Vec2(100, 20));
    // The keyboard's top at 300 covers the box's bottom at 200 (less a 4-point margin).
    EXPECT_FLOAT_EQ(view->getFrame().origin.y, -104);
    // Shown once it has slid in, a quarter of a second later.
    window->stepRefreshes(10);
    // Ten refreshes are not yet enough for the keyboard to be counted as shown; twenty are.
    EXPECT_FALSE(view->isKeyboardShown());
    window->stepRefreshes(10);
    ASSERT_TRUE(view->isKeyboardShown());

    // This point is above y 700, so the button claims it, but only after the editing has ended.
    click(Vec2(640, 800));
    EXPECT_EQ(calls, (Calls{"name:begin", "name:end", "name:return", "button:began"}));
    EXPECT_FLOAT_EQ(view->getFrame().origin.y, 0);
    window->stepRefreshes(20);
    EXPECT_FALSE(view->isKeyboardShown());

    click(kNameBoxAt + Vec2(100, 20));
    window->stepRefreshes(20);
    calls.clear();
    // Moving straight to the team box ends the name box's editing first. The view then moves lower
    // for the team box: 300 + 4 - 100 = 204.
    click(kTeamBoxAt + Vec2(100, 20));
    window->stepRefreshes(1);
    EXPECT_EQ(calls, (Calls{"name:end", "name:return", "team:begin"}));
    EXPECT_FLOAT_EQ(view->getFrame().origin.y, -204);
    EXPECT_TRUE(implOf(teamBox)->getTextField()->isFirstResponder());
}

TEST_F(EditBoxWindowTest, TheInactiveTextMarksSecureBytesWrapsLongTextAndDropsObjectReplacements) {
    EditBoxImplLinux* impl = implOf(nameBox);
    // The three bytes between "a" and "b" are dropped from both the text and the label.
    impl->setText("a\xEF\xBF\xBC" "b");
    EXPECT_STREQ(nameBox->getText(), "ab");
    EXPECT_EQ(impl->getLabel()->getString(), "ab");
    EXPECT_TRUE(impl->getLabel()->isVisible());
    EXPECT_FALSE(impl->getPlaceHolderLabel()->isVisible());

    nameBox->setMaxLength(-1);
    impl->setText("A long name that cannot fit");
    // The label's width is the box's width less 10, that is 262, so long text wraps.
    EXPECT_FLOAT_EQ(impl->getLabel()->getDimensions().width, kBoxSize.width - 10);

    impl->setInputFlag(EditBox::InputFlag::PASSWORD);
    impl->setText("ab한");  // five bytes
    // The password form shows one mark per byte: "ab" is 2 bytes and "한" is 3 in UTF-8, giving 5
    // marks.
    EXPECT_EQ(impl->getLabel()->getString(), "●●●●●");

    // Empty text hides the label and shows the placeholder again.
    impl->setText("");
    EXPECT_FALSE(impl->getLabel()->isVisible());
    EXPECT_TRUE(impl->getPlaceHolderLabel()->isVisible());
}

} // namespace
