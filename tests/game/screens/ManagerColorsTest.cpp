// The hub's colour and name pop-up: its tabs, the sliders driven by touch moves with their
// windows, the stripe switches, names typed through the engine's text input, OK for 1 Zell and
// what it stores, cancel keeping the edits unsaved, the review request waiting behind it, and
// corrupted colours in the save.

#include "engine/foundation/IMEDispatcher.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/ui/EditBox.h"
#include "game/match/MatchFormulas.h"
#include "tests/game/screens/HubFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace hubtest {
namespace {

using engine::Vec2;

// On the 1280-point design width: X0 = 640 - 516, and the centred table's lower edge.
constexpr float kOrigin = 124;
constexpr float kTableBottom = 224;
// The colour track is 400 points long, from x 660 to x 1060.
constexpr float kTrackStart = kOrigin + 536;
constexpr float kTrackEnd = kOrigin + 936;
// The skin slider's window lies inside the track, from x 676 to x 956, that is from slider value
// 0.04 to 0.74.
constexpr float kSkinStart = kOrigin + 552;
constexpr float kSkinEnd = kOrigin + 832;
// Touches reach the screen through the view's conversions, a few millionths off: a touch aimed
// at a window's end lands this far inside it, and places are compared within twice that.
constexpr float kInside = 0.01f;
constexpr float kPlace = 0.02f;

// Maps a slider value in 0..1 onto the track: 0.5 gives 660 + 200 = 860, which is kOrigin + 736,
// the halfway case below.
float knobXFor(float value) {
    return kTrackStart + value * 400;
}

// Fixture for the colour pop-up on top of the hub, with helpers that drive it through real taps,
// touch moves and text input.
class ColorsTest : public HubTest {
protected:
    void openColors() {
        tap(centreOf(hub->colorButton));
        ASSERT_EQ(hub->popupState, ManagerScene::COLOR_POPUP);
    }

    // OK is the colour menu's second child and cancel its first, so these helpers rely on the
    // order in which the menu's items were added.
    engine::MenuItem* okButton() const { return dynamic_cast<engine::MenuItem*>(hub->colorMenu->getChildren().at(1)); }
    engine::MenuItem* cancelButton() const {
        return dynamic_cast<engine::MenuItem*>(hub->colorMenu->getChildren().at(0));
    }

    /// A finger put on the knob and moved sideways through each x in steps a knob can follow
    /// (landing on each exactly), then lifted.
    void drag(const engine::Sprite* knob, const std::vector<float>& xs) {
        Vec2 at = knob->getPosition();
        touchBegan(1, at);
        for (const float x : xs) {
            while (at.x != x) {
                // Each step moves at most 20 points and is clamped to the target, so the loop ends
                // with at.x exactly equal to x, and the exact != comparison cannot overshoot
                // forever.
                at.x = at.x < x ? std::min(at.x + 20, x) : std::max(at.x - 20, x);
                touchMoved(1, at);
            }
        }
        touchEnded(1, at);
        stepFrame();
    }

    /// Taps a name box and types into it letter by letter through the engine's text input, then
    /// presses return.
    void type(engine::ui::EditBox* box, const std::string& text) {
        tap(centreOf(box));
        engine::IMEDispatcher* input = engine::IMEDispatcher::getInstance();
        for (std::size_t at = 0; at < text.size();) {
            // One whole UTF-8 character at a time, as a keyboard sends it.
            std::size_t length = 1;
            // UTF-8 continuation bytes have the form 10xxxxxx, so (byte & 0xC0) == 0x80 extends
            // the character. For example, "서" is a lead byte followed by two continuation bytes,
            // giving length 3.
            while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
                ++length;
            }
            input->dispatchInsertText(text.c_str() + at, length);
            at += length;
        }
        // The newline acts as the return key, which ends the edit.
        input->dispatchInsertText("\n", 1);
        stepFrame();
    }

    // Colour keys come from kMyColor.name(part, channel) as strings, while name keys are SaveKey
    // objects, so the two readers take different arguments.
    static float savedFloat(const std::string& key) {
        return engine::UserDefault::getInstance()->getFloatForKey(key.c_str());
    }
    static std::string savedString(const SaveKey& key) {
        return engine::UserDefault::getInstance()->getStringForKey(key.name());
    }
};

TEST_F(ColorsTest, OpensOnTheShirtTabAndEachTabShowsItsControls) {
    // A saved shirt stripe of 1 is why the preview below shows the striped shirt picture.
    saveInt(SaveKeys::kStripe1, 1);
    // A skin slider value of 0.3 and its curves.
    const float skin = 0.3f * 255;
    saveFloat(SaveKeys::kMyColor.name(0, 0), skinRedFromSlider(skin));
    saveFloat(SaveKeys::kMyColor.name(0, 1), skinGreenFromSlider(skin));
    // Red and green hold the curve results for slider value 0.3 times 255, while blue holds the
    // slider value 0.3 itself; the body tab's knobs are expected at those places.
    saveFloat(SaveKeys::kMyColor.name(0, 2), 0.3f);
    ASSERT_NE(openHub(), nullptr);
    openColors();
    EXPECT_EQ(hub->colorTab, ManagerScene::SHIRT_TAB);
    // The hub's colour button stays disabled while the pop-up is open.
    EXPECT_FALSE(hub->colorButton->isEnabled());
    EXPECT_TRUE(shows(hub->shirtTab, "ui/b_tshirt_on.png"));
    EXPECT_TRUE(shows(hub->previewShirt, "char/shirt2_idle1.png"));
    EXPECT_FLOAT_EQ(hub->previewBody->getScale(), 8);
    EXPECT_EQ(hub->previewShirt->getColor(), kShirtColour);
    keepFrame("hub-colors-shirt.png");

    struct Case {
        const char* what;
        // A pointer to member lets each case pick its tab sprite from whichever hub is currently
        // open.
        engine::Sprite* ManagerScene::*tab;
        int colorTab;
        const char* onPicture;
        const char* redGreenKnob;
        bool sliders, shirtSwitch, pantsSwitch, names;
        float knobValues[3]; ///< red, green, blue knob places as slider values
    };
    // Body is 0, shirt 1, trunks 2 and name 4. The last case returns to the shirt tab the pop-up
    // opened on.
    const Case cases[] = {
        {"body", &ManagerScene::bodyTab, 0, "ui/b_body_on.png", "ui/b_rgb_lock.png", true, false, false, false,
         {skinRedFromSlider(skin) / 255, skinGreenFromSlider(skin) / 255, 0.3f}},
        {"trunks", &ManagerScene::trunksTab, 2, "ui/b_trunk_on.png", "ui/b_rgb.png", true, false, true, false,
         {1, 1, 1}},
        {"name", &ManagerScene::nameTab, 4, "ui/b_name_on.png", "ui/b_rgb.png", false, false, false, true, {}},
        {"shirt", &ManagerScene::shirtTab, 1, "ui/b_tshirt_on.png", "ui/b_rgb.png", true, true, false, false,
         {kShirt[0], kShirt[1], kShirt[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tap(centreOf(hub->*c.tab));
        EXPECT_EQ(hub->colorTab, c.colorTab);
        EXPECT_TRUE(shows(hub->*c.tab, c.onPicture));
        int tabsOn = 0;
        // Every tab is tested against every "on" picture; a total of exactly 1 means that only the
        // tapped tab is lit.
        for (const char* picture :
             {"ui/b_name_on.png", "ui/b_body_on.png", "ui/b_tshirt_on.png", "ui/b_trunk_on.png"}) {
            for (engine::Sprite* tab : {hub->nameTab, hub->bodyTab, hub->shirtTab, hub->trunksTab}) {
                tabsOn += shows(tab, picture);
            }
        }
        EXPECT_EQ(tabsOn, 1);
        // On the body tab, red and green show the lock picture because they follow the skin curve;
        // on other tabs they show the plain picture.
        EXPECT_TRUE(shows(hub->redKnob, c.redGreenKnob));
        EXPECT_TRUE(shows(hub->greenKnob, c.redGreenKnob));
        EXPECT_EQ(hub->rgbPanel->isVisible(), c.sliders);
        EXPECT_EQ(hub->blueKnob->isVisible(), c.sliders);
        EXPECT_EQ(hub->shirtStripesToggle->isVisible(), c.shirtSwitch);
        EXPECT_EQ(hub->pantsStripesToggle->isVisible(), c.pantsSwitch);
        EXPECT_EQ(hub->stripesCaption->isVisible(), c.shirtSwitch || c.pantsSwitch);
        EXPECT_EQ(hub->nameBox->isVisible(), c.names);
        EXPECT_EQ(hub->teamBox->isVisible(), c.names);
        EXPECT_EQ(hub->nameCaption->isVisible(), c.names);
        // Knob places are checked only on tabs with sliders; the name tab hides them.
        if (c.sliders) {
            const engine::Sprite* knobs[3] = {hub->redKnob, hub->greenKnob, hub->blueKnob};
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(knobs[k]->getPositionX(), knobXFor(c.knobValues[k]), 0.01f) << k;
            }
        }
        keepFrame(std::string("hub-colors-") + c.what + ".png");
    }
}

TEST_F(ColorsTest, SlidersFollowTouchMovesInsideTheirWindowsOnly) {
    struct Case {
        const char* what;
        engine::Sprite* ManagerScene::*tab;
        engine::Sprite* ManagerScene::*knob;
        std::vector<float> dragTo;
        // A knobX below 0 marks a case where neither the knob nor the stored value may change.
        float knobX;            ///< where the knob ends
        // Part 0 is the body, 1 the shirt and 2 the trunks; channel 0..2 is red, green, blue.
        int part, channel;
        float value;            ///< the edited value it wrote
    };
    // Worked values: the skin window's start at 676 is 16 points into the track, so 16/400 = 0.04,
    // and its end at 956 gives 296/400 = 0.74. A drag past either end stays at that end.
    const Case cases[] = {
        {"shirt red to the end", &ManagerScene::shirtTab, &ManagerScene::redKnob, {kTrackEnd - kInside}, kTrackEnd, 1,
         0, 1.0f},
        {"shirt red past the end", &ManagerScene::shirtTab, &ManagerScene::redKnob,
         {kTrackEnd - kInside, kTrackEnd + 30}, kTrackEnd, 1, 0, 1.0f},
        {"trunks green past the start", &ManagerScene::trunksTab, &ManagerScene::greenKnob,
         {kTrackStart + kInside, kTrackStart - 25}, kTrackStart, 2, 1, 0.0f},
        {"trunks blue halfway", &ManagerScene::trunksTab, &ManagerScene::blueKnob, {kOrigin + 736}, kOrigin + 736, 2,
         2, 0.5f},
        {"skin past the window's start", &ManagerScene::bodyTab, &ManagerScene::blueKnob,
         {kSkinStart + 100, kSkinStart + kInside, kSkinStart - 40}, kSkinStart, 0, 2, 0.04f},
        {"skin past the window's end", &ManagerScene::bodyTab, &ManagerScene::blueKnob,
         {kSkinEnd - kInside, kSkinEnd + 40}, kSkinEnd, 0, 2, 0.74f},
        {"skin below its window", &ManagerScene::bodyTab, &ManagerScene::blueKnob, {kSkinStart - 10}, -1, 0, 2, 0},
        {"locked skin red", &ManagerScene::bodyTab, &ManagerScene::redKnob, {kTrackEnd}, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openHub(), nullptr);
        openColors();
        tap(centreOf(hub->*c.tab));
        engine::Sprite* knob = hub->*c.knob;
        const float before = knob->getPositionX();
        // Captured before the drag, so the no-move cases can check that nothing was written.
        const float stored = hub->myColor[c.part][c.channel];
        drag(knob, c.dragTo);
        if (c.knobX < 0) {
            EXPECT_EQ(knob->getPositionX(), before) << "does not move";
            EXPECT_EQ(hub->myColor[c.part][c.channel], stored);
            EXPECT_FALSE(hub->skinChanged);
            continue;
        }
        EXPECT_NEAR(knob->getPositionX(), c.knobX, kPlace);
        EXPECT_NEAR(hub->myColor[c.part][c.channel], c.value, 1e-4f);
        // skinChanged must be set only when the body part was edited.
        EXPECT_EQ(hub->skinChanged, c.part == 0);
    }
}

TEST_F(ColorsTest, TheSkinSlidersEndsGiveTheCurvesRedAndGreenAndThePreviewShowsThem) {
    struct Case {
        float x;
        float red, green;
        const char* frame;
    };
    // At the window's start, the curves give red 96 and green 50; at its end, 255 and 230.
    const Case cases[] = {{kSkinStart, 96, 50, "hub-colors-skin-start.png"}, {kSkinEnd, 255, 230, "hub-colors-skin-end.png"}};
    ASSERT_NE(openHub(), nullptr);
    openColors();
    tap(centreOf(hub->bodyTab));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // On the body tab the blue knob is the skin slider; red and green follow from it.
        drag(hub->blueKnob, {c.x});
        EXPECT_FLOAT_EQ(hub->myColor[0][0], c.red);
        EXPECT_FLOAT_EQ(hub->myColor[0][1], c.green);
        EXPECT_NEAR(hub->redKnob->getPositionX(), knobXFor(c.red / 255), 0.01f);
        EXPECT_NEAR(hub->greenKnob->getPositionX(), knobXFor(c.green / 255), 0.01f);
        // Blue is stored as 0..1 and is converted to a colour byte by truncation.
        const auto blue = static_cast<std::uint8_t>(static_cast<int>(hub->myColor[0][2] * 255));
        EXPECT_EQ(hub->previewBody->getColor(),
                  engine::Color3B(static_cast<std::uint8_t>(c.red), static_cast<std::uint8_t>(c.green), blue));
        // The preview's body in the frame: its brightest texel, tinted.
        stepFrame();
        const host::FramePixels pixels = frame();
        engine::Image body;
        ASSERT_TRUE(body.initWithImageFile("char/char_idle1.png"));
        int brightest = 0;
        int at = 0;
        // Searches the body picture's RGBA bytes, 4 per texel, for the brightest fully opaque
        // texel, so the tinted sample cannot be blended with the background.
        for (int texel = 0; texel < body.getWidth() * body.getHeight(); ++texel) {
            const unsigned char* p = body.getData() + texel * 4;
            if (p[3] == 255 && p[0] + p[1] + p[2] > brightest) {
                brightest = p[0] + p[1] + p[2];
                at = texel;
            }
        }
        const int x = at % body.getWidth();
        // Image rows run top-down while node coordinates run bottom-up, so y is flipped; the added
        // 0.5 below samples the texel's centre.
        const int y = body.getHeight() - 1 - at / body.getWidth();
        const unsigned char* texel = body.getData() + at * 4;
        const std::array<std::uint8_t, 4> shown = pixelAt(
            pixels, hub->previewBody->convertToWorldSpace(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
        // A tint multiplies each channel: shown = texel × tint / 255, within 8 levels for
        // filtering and rounding.
        EXPECT_NEAR(shown[0], texel[0] * c.red / 255, 8);
        EXPECT_NEAR(shown[1], texel[1] * c.green / 255, 8);
        EXPECT_NEAR(shown[2], texel[2] * blue / 255, 8);
        keepFrame(c.frame);
    }
}

TEST_F(ColorsTest, ATouchSquareOverTwoKnobsMovesOnlyTheFirst) {
    ASSERT_NE(openHub(), nullptr);
    openColors();
    const Vec2 red = hub->redKnob->getPosition();
    const Vec2 green = hub->greenKnob->getPosition();
    // Between the two knobs, a little left of green (red sits 40 points further left): the
    // 60-point square around the finger reaches both.
    const Vec2 between(green.x - 5, (red.y + green.y) / 2 - 4);
    touchBegan(1, between);
    touchMoved(1, between);
    touchEnded(1, between);
    stepFrame();
    // The finger is 5 points left of green, so red jumps to that x and takes green's value minus
    // 5/400 = 0.0125; green is untouched.
    EXPECT_NEAR(hub->redKnob->getPositionX(), between.x, kPlace);
    EXPECT_EQ(hub->greenKnob->getPosition(), green);
    EXPECT_NEAR(hub->myColor[1][0], kShirt[1] - 5.0f / 400, 1e-4f);
    EXPECT_FLOAT_EQ(hub->myColor[1][1], kShirt[1]);
}

TEST_F(ColorsTest, StripeSwitchesChangeOnlyThePreviewUntilOk) {
    GameDataManager::getInstance()->setZell(3);
    ASSERT_NE(openHub(), nullptr);
    openColors();
    // The shirt switch is tapped once and the pants switch three times; an odd count leaves each
    // on 1.
    tap(centreOf(hub->shirtStripesToggle));
    EXPECT_EQ(hub->editStripe1, 1);
    EXPECT_TRUE(shows(hub->previewShirt, "char/shirt2_idle1.png"));
    tap(centreOf(hub->trunksTab));
    tap(centreOf(hub->pantsStripesToggle));
    tap(centreOf(hub->pantsStripesToggle));
    tap(centreOf(hub->pantsStripesToggle));
    EXPECT_EQ(hub->editStripe2, 1);
    EXPECT_TRUE(shows(hub->previewPants, "char/pants2_idle1.png"));
    // Until OK, the stripes live only in the edit fields and the preview.
    EXPECT_EQ(savedInt(SaveKeys::kStripe1), 0);
    EXPECT_EQ(savedInt(SaveKeys::kStripe2), 0);
    EXPECT_TRUE(shows(hub->teamShirt[0], "char/shirt_idle1.png")) << "the hub's figures wait for OK";

    // OK stores both stripes and redresses all three of the hub's figures.
    tap(centreOf(okButton()));
    EXPECT_EQ(savedInt(SaveKeys::kStripe1), 1);
    EXPECT_EQ(savedInt(SaveKeys::kStripe2), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(shows(hub->teamShirt[i], "char/shirt2_idle1.png"));
        EXPECT_TRUE(shows(hub->teamPants[i], "char/pants2_idle1.png"));
    }
    openColors();
    EXPECT_EQ(hub->shirtStripesToggle->getSelectedIndex(), 0u);
    EXPECT_TRUE(shows(hub->previewShirt, "char/shirt2_idle1.png")) << "the striped item shows first";
}

TEST_F(ColorsTest, TypedNamesAreHeldToEightCharactersAndStoredOnOk) {
    struct Case {
        const char* language;
        std::string typedName, typedTeam;
        std::string name, team;
    };
    // An empty entry stores the placeholder shown in its box, and ten letters are cut to the first
    // eight.
    const Case cases[] = {
        {"ko", "서울", "축구단", "서울", "축구단"},
        {"ja", "東京", "", "東京", "Kickers"},
        {"en", "ABCDEFGHIJ", "", "ABCDEFGH", "Kickers"},
        {"en", "", "", "Seoul", "Kickers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typedName);
        setLanguage(c.language);
        presetTeam();
        // One Zell keeps OK enabled for each case.
        GameDataManager::getInstance()->setZell(1);
        ASSERT_NE(openHub(), nullptr);
        openColors();
        tap(centreOf(hub->nameTab));
        EXPECT_EQ(hub->nameBox->getPlaceHolder(), "Seoul");
        EXPECT_EQ(hub->teamBox->getPlaceHolder(), "Kickers");
        type(hub->nameBox, c.typedName);
        type(hub->teamBox, c.typedTeam);
        EXPECT_EQ(savedString(SaveKeys::kName), "Seoul") << "nothing stored before OK";
        keepFrame(std::string("hub-colors-name-") + c.language + ".png");
        tap(centreOf(okButton()));
        EXPECT_EQ(savedString(SaveKeys::kName), c.name);
        EXPECT_EQ(savedString(SaveKeys::kTeam), c.team);
        EXPECT_EQ(hub->nameLabel->getString(), c.name);
        EXPECT_EQ(hub->teamLabel->getString(), c.team);
    }
}

TEST_F(ColorsTest, OkCostsOneZellAndStoresEveryColourOrIsRefusedWithout) {
    GameDataManager* data = GameDataManager::getInstance();
    // With no Zell, OK is disabled, so applyColors is called directly. It must refuse with the
    // second button sound, keep the pop-up open and store nothing.
    data->setZell(0);
    ASSERT_NE(openHub(), nullptr);
    openColors();
    EXPECT_FALSE(okButton()->isEnabled()) << "locked without Zell";
    drag(hub->redKnob, {kTrackEnd});
    hub->applyColors();
    EXPECT_EQ(effectsPlayed().back(), SoundFiles::kButton2);
    EXPECT_EQ(hub->popupState, ManagerScene::COLOR_POPUP);
    EXPECT_FLOAT_EQ(savedFloat(SaveKeys::kMyColor.name(1, 0)), kShirt[0]);
    // Closes the pop-up before the hub is reopened with one Zell.
    pressBackKey();

    data->setZell(1);
    ASSERT_NE(openHub(), nullptr);
    // Captured to show that the figures keep their skin when the skin slider was not moved.
    const engine::Color3B hubSkin = hub->teamBody[1]->getColor();
    openColors();
    ASSERT_TRUE(okButton()->isEnabled());
    drag(hub->blueKnob, {kOrigin + 736});
    tap(centreOf(okButton()));
    EXPECT_EQ(hub->popupState, ManagerScene::MAIN_VIEW);
    EXPECT_EQ(hub->layerColorPopup->getChildrenCount(), 0u);
    EXPECT_TRUE(hub->colorButton->isEnabled());
    EXPECT_EQ(data->getZell(), 0);
    EXPECT_EQ(hub->frame.bar().zell->getString(), "0");
    EXPECT_EQ(effectsPlayed().back(), SoundFiles::kButton1);
    // The shirt keeps its saved red and green, while blue is 0.5 from the halfway drag; the trunks
    // keep 1, 1, 1. The body is compared with the live slider values instead.
    const float expected[3][3] = {{0, 0, 0}, {kShirt[0], kShirt[1], 0.5f}, {1, 1, 1}};
    for (int part = 0; part < 3; ++part) {
        for (int channel = 0; channel < 3; ++channel) {
            const float stored = savedFloat(SaveKeys::kMyColor.name(part, channel));
            EXPECT_NEAR(stored, part == 0 ? hub->myColor[0][channel] : expected[part][channel], 1e-4f)
                << part << channel;
        }
    }
    // Every player takes the slider's skin value, moved or not; the hub's figures keep theirs.
    for (int player = 0; player <= 10; ++player) {
        EXPECT_FLOAT_EQ(data->getSkinColor(player), hub->myColor[0][2] * 255) << player;
    }
    EXPECT_EQ(hub->teamBody[1]->getColor(), hubSkin);
    // The shirt's blue of 0.5 × 255 = 127.5 is truncated to 127 in the figure's tint.
    const engine::Color3B blueShirt(51, 76, 127);
    EXPECT_EQ(hub->teamShirt[2]->getColor(), blueShirt);

    openColors();
    EXPECT_FALSE(okButton()->isEnabled()) << "the last Zell is spent";
}

TEST_F(ColorsTest, AMovedSkinRecoloursTheHubsFiguresOnOk) {
    GameDataManager::getInstance()->setZell(2);
    ASSERT_NE(openHub(), nullptr);
    openColors();
    tap(centreOf(hub->bodyTab));
    drag(hub->blueKnob, {kSkinEnd});
    tap(centreOf(okButton()));
    for (int i = 0; i < 3; ++i) {
        // The window's end gives slider value 0.74, and 0.74 × 255 = 188.7 is stored as the skin
        // colour and truncated to 188 in the tint.
        EXPECT_EQ(hub->teamBody[i]->getColor(), engine::Color3B(255, 230, 188)) << i;
    }
    EXPECT_NEAR(GameDataManager::getInstance()->getSkinColor(0), 188.7f, 1e-3f);
}

TEST_F(ColorsTest, CancelStoresNothingAndTheNextOpeningShowsTheEdits) {
    GameDataManager::getInstance()->setZell(5);
    ASSERT_NE(openHub(), nullptr);
    openColors();
    // Edits the red knob and the stripe switch, then cancels. Nothing reaches the save, no Zell is
    // spent, and the hub's figures keep their colours.
    drag(hub->redKnob, {kTrackEnd - kInside});
    tap(centreOf(hub->shirtStripesToggle));
    tap(centreOf(cancelButton()));
    EXPECT_EQ(hub->popupState, ManagerScene::MAIN_VIEW);
    EXPECT_EQ(hub->layerColorPopup->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(savedFloat(SaveKeys::kMyColor.name(1, 0)), kShirt[0]);
    EXPECT_EQ(savedInt(SaveKeys::kStripe1), 0);
    EXPECT_EQ(GameDataManager::getInstance()->getZell(), 5);
    EXPECT_EQ(hub->teamShirt[0]->getColor(), kShirtColour);

    // The edits are held in memory, so reopening shows them without their having been stored.
    openColors();
    EXPECT_NEAR(hub->redKnob->getPositionX(), kTrackEnd, kPlace);
    EXPECT_EQ(hub->shirtStripesToggle->getSelectedIndex(), 0u);
    EXPECT_TRUE(shows(hub->previewShirt, "char/shirt2_idle1.png"));
    // The back key closes the pop-up as cancel does, still storing nothing.
    pressBackKey();
    EXPECT_EQ(hub->popupState, ManagerScene::MAIN_VIEW);
    EXPECT_FLOAT_EQ(savedFloat(SaveKeys::kMyColor.name(1, 0)), kShirt[0]);
}

TEST_F(ColorsTest, TheReviewRequestWaitsWhileThePopUpIsOpen) {
    // These saved values lead the hub to bring up its review request; the test checks that it
    // waits.
    saveInt(SaveKeys::kUnlockLeague, 3);
    saveInt(SaveKeys::kLeagueResult, 1);
    saveInt(SaveKeys::kMonthCheck, 0);
    saveInt(SaveKeys::kDate, 4);
    ASSERT_NE(openHub(), nullptr);
    // Twenty frames pass before the pop-up opens and ninety while it stays open, and the review
    // layer stays empty throughout.
    stepFrames(20);
    openColors();
    stepFrames(90);
    EXPECT_EQ(hub->popupState, ManagerScene::COLOR_POPUP);
    EXPECT_EQ(hub->layerReviewPopup->getChildrenCount(), 0u);
    drag(hub->greenKnob, {kTrackStart + 100});
    // The drag moves 100 points into the 400-point track, so the value is 100/400 = 0.25.
    EXPECT_NEAR(hub->myColor[1][1], 0.25f, 1e-4f) << "the sliders stay live";
    tap(centreOf(cancelButton()));
    // Only after cancel closes the colour pop-up does the review request take its place.
    stepFrames(2);
    EXPECT_EQ(hub->popupState, ManagerScene::REVIEW_POPUP);
    EXPECT_EQ(hub->layerColorPopup->getChildrenCount(), 0u);
}

TEST_F(ColorsTest, CorruptedColoursAreClampedWithALogLine) {
    // NaN, a huge value and a negative value for the shirt, and huge and NaN values for the skin,
    // must each be clamped into range when the hub loads them.
    saveFloat(SaveKeys::kMyColor.name(1, 0), std::numeric_limits<float>::quiet_NaN());
    saveFloat(SaveKeys::kMyColor.name(1, 1), 1e30f);
    saveFloat(SaveKeys::kMyColor.name(1, 2), -5);
    saveFloat(SaveKeys::kMyColor.name(0, 0), 1e30f);
    saveFloat(SaveKeys::kMyColor.name(0, 2), std::numeric_limits<float>::quiet_NaN());
    saveFloat(SaveKeys::kSkinColorB.name(0), -4);
    testsupport::CapturedLog log;
    ASSERT_NE(openHub(), nullptr);
    openColors();
    // NaN and -5 clamp to 0, at the track's start; 1e30 clamps to 1, at the track's end. The shirt
    // preview therefore shows (0, 255, 0).
    EXPECT_EQ(hub->redKnob->getPositionX(), kTrackStart);
    EXPECT_EQ(hub->greenKnob->getPositionX(), kTrackEnd);
    EXPECT_EQ(hub->blueKnob->getPositionX(), kTrackStart);
    EXPECT_EQ(hub->previewShirt->getColor(), engine::Color3B(0, 255, 0));
    tap(centreOf(hub->bodyTab));
    // The corrupted skin falls back to slider value 0, and both the preview and the hub's figure
    // take that darkest tone.
    const engine::Color3B darkestSkin = skinToneFromSlider(0);
    EXPECT_EQ(hub->previewBody->getColor(), darkestSkin);
    EXPECT_EQ(hub->teamBody[0]->getColor(), darkestSkin);
    stepFrame();
    keepFrame("hub-colors-corrupted.png");
    // Each clamped key must be named in at least one log line.
    for (const char* key : {"MyColor10", "MyColor11", "MyColor12", "MyColor00", "MyColor02", "SkinColor_B0"}) {
        EXPECT_GE(log.linesContaining(key), 1u) << key;
    }
}

} // namespace
} // namespace hubtest
