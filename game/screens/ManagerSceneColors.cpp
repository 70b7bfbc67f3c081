// The hub's colour and name pop-up: four tabs (name, skin, shirt, trunks), three sliders driven
// by every move of a touch, the stripe switches, two boxes for the name's lines and a large
// preview of a figure. OK stores everything for 1 Zell; cancel keeps the edits for the next
// opening without storing them.

#include "engine/foundation/Log.h"
#include "engine/foundation/Touch.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/match/Player.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/SliderMath.h"
#include "game/screens/TeamTable.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaveKeys.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

using engine::Vec2;

constexpr const char* kColorTable = "ui/colorsettingtable.png";
constexpr const char* kKnob = "ui/b_rgb.png";
constexpr const char* kLockedKnob = "ui/b_rgb_lock.png";
constexpr const char* kStripesOff = "ui/b_stripes_off.png";
constexpr const char* kStripesOn = "ui/b_stripes_on.png";
// The number of players whose skin colour `applyColors` writes.
constexpr int kPlayers = 11;

// In the table picture's own pixels.
constexpr Vec2 kCancelAt(4, 8);
// Cancel and OK are children of the table, so these points are in its own pixels.
constexpr Vec2 kOkAt(400, 8);
constexpr Vec2 kRgbPanelAt(224, 72);
constexpr Vec2 kNameCaptionAt(286, 112);

// On the colour layer, from the table's lower-left corner.
constexpr Vec2 kPreviewAt(224, 80); // the preview figure's feet
// The preview figure is drawn eight times its picture's size.
constexpr float kPreviewScale = 8;
// The knobs' starting x. `showColorTab` moves each knob to its value before the pop-up is seen.
constexpr float kKnobX = 536;
constexpr float kRedKnobY = 336;
constexpr float kGreenKnobY = 240;
constexpr float kBlueKnobY = 144;
constexpr Vec2 kNameBoxAt(572, 308);
constexpr Vec2 kTeamBoxAt(572, 176);
constexpr Vec2 kStripesCaptionAt(456, 32);
constexpr Vec2 kStripesSwitchAt(400, 32);

// The name boxes.
const engine::Size kNameBoxSize(272, 48);
constexpr int kNameFontSize = 30;
constexpr int kTeamFontSize = 34;
// The longest text each name box accepts.
constexpr int kNameLength = 8;

/// A tab: the part it edits (or the name), its pictures' stem and where it sits on the layer.
struct ColorTabPicture {
    // `tab` is the `ColorTab` value the picture selects, and `at` is measured from the table's
    // corner on the colour layer.
    int tab;
    const char* stem;
    Vec2 at;
};
// In the order of `ManagerScene::colorTabs`.
constexpr ColorTabPicture kTabPictures[4] = {
    {ManagerScene::NAME_TAB, "ui/b_name", {232, 448}},
    {ManagerScene::SKIN_TAB, "ui/b_body", {432, 448}},
    {ManagerScene::SHIRT_TAB, "ui/b_tshirt", {632, 448}},
    {ManagerScene::TRUNKS_TAB, "ui/b_trunk", {832, 448}},
};

// For example, the name tab switched off gives "ui/b_name_off.png", then the localised path of
// that file.
std::string tabPicture(const ColorTabPicture& tab, bool on) {
    return ScreenFrame::localizedPath(std::string(tab.stem) + (on ? "_on.png" : "_off.png"));
}

engine::ui::EditBox* nameLineBox(const std::string& current, int fontSize, const Vec2& at,
                                 engine::ui::EditBoxDelegate* delegate) {
    engine::ui::EditBox* box =
        engine::ui::EditBox::create(kNameBoxSize, engine::ui::Scale9Sprite::create("ui/namebar.png"));
    box->setAnchorPoint(Vec2::ZERO);
    box->setPosition(at);
    box->setFontName(GameDataManager::getInstance()->getFontFile().c_str());
    box->setFontSize(fontSize);
    box->setFontColor(engine::Color3B::WHITE);
    box->setMaxLength(kNameLength);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    // Empty at first: the current name shows as the placeholder.
    box->setPlaceHolder(current.c_str());
    box->setPlaceholderFontColor(engine::Color3B::WHITE);
    box->setDelegate(delegate);
    return box;
}

/// A stripe switch whose shown item is the edited choice; a tap shows the other and calls.
engine::MenuItemToggle* stripesSwitch(int striped, const Vec2& at, const engine::MenuItemCallback& callback) {
    // Each item's normal image is its own state and its pressed image the other state. The edited
    // choice is listed first, so it is the item shown when the pop-up opens.
    engine::MenuItem* on = engine::MenuItemImage::create(kStripesOn, kStripesOff);
    engine::MenuItem* off = engine::MenuItemImage::create(kStripesOff, kStripesOn);
    engine::MenuItemToggle* toggle = striped != 0 ? engine::MenuItemToggle::createWithCallback(callback, on, off, nullptr)
                                                  : engine::MenuItemToggle::createWithCallback(callback, off, on, nullptr);
    return ScreenFrame::placed(toggle, Vec2::ZERO, at);
}

// The slider's origin is derived from the visible width, so knob positions and values follow the
// screen size.
int sliderOriginOf(const ScreenFrame& frame) {
    return sliderOrigin(frame.visibleSize().width);
}

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

} // namespace

void ManagerScene::showColorSettings() {
    // Opens only from the main view. The state and the disabled buttons are set before building,
    // so hub buttons can't act on the open pop-up.
    if (popupState != MAIN_VIEW) {
        return;
    }
    ScreenFrame::playClick();
    popupState = COLOR_POPUP;
    setButtonsEnabled(false);

    const engine::Size visible = frame.visibleSize();
    layerColorPopup->addChild(ScreenFrame::placed(ScreenFrame::sprite("ui/blackbg.png"), Vec2(0.5f, 0.5f), frame.centre()), 0);
    engine::Sprite* table = ScreenFrame::localizedSprite(kColorTable);
    const engine::Size tableSize = table->getContentSize();
    // Scaled 2, the table's own size is half its drawn size: this centres it.
    const Vec2 corner(visible.width / 2 - tableSize.width, visible.height / 2 - tableSize.height);
    layerColorPopup->addChild(ScreenFrame::placed(table, Vec2::ZERO, corner), 0);

    engine::MenuItem* cancel = ScreenFrame::placed(
        ScreenFrame::localizedImageButton("ui/pb_cancel.png", "ui/pb_cancel_push.png",
                                          [this](engine::Ref*) { closePopup(); }),
        Vec2::ZERO, kCancelAt, 1);
    engine::MenuItem* ok = ScreenFrame::placed(
        ScreenFrame::localizedImageButton("ui/pb_ok.png", "ui/pb_ok_push.png", [this](engine::Ref*) { applyColors(); },
                                          "ui/pb_ok_lock.png"),
        Vec2::ZERO, kOkAt, 1);
    // OK is locked when there is no Zell. This is set once at opening, and `applyColors` checks
    // the amount again.
    ok->setEnabled(gameData->getZell() >= 1);
    colorMenu = engine::Menu::create(cancel, ok, nullptr);
    colorMenu->setPosition(Vec2::ZERO);
    table->addChild(colorMenu, 1);

    previewBody = ScreenFrame::sprite("char/char_idle1.png");
    ScreenFrame::placed(previewBody, Player::feetAnchor(previewBody->getContentSize()), corner + kPreviewAt,
                        kPreviewScale);
    sharpen(previewBody);
    previewShirt = ScreenFrame::placed(
        ScreenFrame::sprite(stripe1 != 0 ? "char/shirt2_idle1.png" : "char/shirt_idle1.png"), Vec2::ZERO, Vec2::ZERO, 1);
    previewPants = ScreenFrame::placed(
        ScreenFrame::sprite(stripe2 != 0 ? "char/pants2_idle1.png" : "char/pants_idle1.png"), Vec2::ZERO, Vec2::ZERO, 1);
    sharpen(previewShirt);
    sharpen(previewPants);
    previewBody->addChild(previewShirt);
    previewBody->addChild(previewPants);
    layerColorPopup->addChild(previewBody, 1);

    // Only the shirt tab starts switched on, matching the `SHIRT_TAB` set when the building ends.
    nameTab = ScreenFrame::sprite(tabPicture(kTabPictures[0], false));
    bodyTab = ScreenFrame::sprite(tabPicture(kTabPictures[1], false));
    shirtTab = ScreenFrame::sprite(tabPicture(kTabPictures[2], true));
    trunksTab = ScreenFrame::sprite(tabPicture(kTabPictures[3], false));
    // Added in `colorTabs` order, which is the order of `kTabPictures`, so index i pairs each
    // sprite with its entry.
    const std::array<engine::Sprite*, 4> tabs = colorTabs();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        layerColorPopup->addChild(ScreenFrame::placed(tabs[i], Vec2::ZERO, corner + kTabPictures[i].at), 1);
    }

    rgbPanel = ScreenFrame::placed(ScreenFrame::sprite("ui/rgb.png"), Vec2::ZERO, kRgbPanelAt, 1);
    table->addChild(rgbPanel, 1);
    // Each knob is placed on the layer at the table's corner plus its slider's x and y.
    const auto knob = [&](float y) {
        engine::Sprite* sprite = ScreenFrame::sprite(kKnob);
        // The knob's centre is its own height above the slider's line.
        ScreenFrame::placed(sprite, Vec2(0.5f, 0.5f), corner + Vec2(kKnobX, y + sprite->getContentSize().height));
        layerColorPopup->addChild(sprite, 2);
        return sprite;
    };
    redKnob = knob(kRedKnobY);
    greenKnob = knob(kGreenKnobY);
    blueKnob = knob(kBlueKnobY);

    nameCaption = ScreenFrame::placed(ScreenFrame::sprite(ScreenFrame::localizedPath("ui/text_teamname.png")),
                                      Vec2::ZERO, kNameCaptionAt, 1);
    table->addChild(nameCaption, 0);
    // The boxes start empty, with the current lines as placeholders. An untouched box therefore
    // reads as empty on OK and keeps its line.
    nameBox = nameLineBox(name, kNameFontSize, corner + kNameBoxAt, this);
    teamBox = nameLineBox(team, kTeamFontSize, corner + kTeamBoxAt, this);
    layerColorPopup->addChild(nameBox, 2);
    layerColorPopup->addChild(teamBox, 2);

    stripesCaption = ScreenFrame::placed(ScreenFrame::sprite(ScreenFrame::localizedPath("ui/text_stripes.png")),
                                         Vec2::ZERO, corner + kStripesCaptionAt);
    layerColorPopup->addChild(stripesCaption, 1);
    // Both switches share one spot; `showColorTab` shows at most one of them. Their starting item
    // comes from the edited stripes, so a cancelled choice is still shown on the next opening.
    shirtStripesToggle =
        stripesSwitch(editStripe1, corner + kStripesSwitchAt, [this](engine::Ref*) { toggleShirtStripes(); });
    pantsStripesToggle =
        stripesSwitch(editStripe2, corner + kStripesSwitchAt, [this](engine::Ref*) { togglePantsStripes(); });
    engine::Menu* switches = engine::Menu::create(shirtStripesToggle, pantsStripesToggle, nullptr);
    switches->setPosition(Vec2::ZERO);
    layerColorPopup->addChild(switches, 1);

    // These belong to the name tab and the stripe tabs. The `showColorTab` call below shows those
    // that the shirt tab needs.
    for (engine::Node* hidden : std::initializer_list<engine::Node*>{nameBox, teamBox, nameCaption, stripesCaption,
                                                                      shirtStripesToggle, pantsStripesToggle}) {
        hidden->setVisible(false);
    }
    colorTab = SHIRT_TAB;
    showColorTab(SHIRT_TAB);
}

void ManagerScene::showColorTab(int tab) {
    // Only the three colour tabs are handled here; the name tab is laid out in `onTouchBegan`.
    if (tab < SKIN_TAB || tab > TRUNKS_TAB) {
        return;
    }
    for (engine::Node* slider : {rgbPanel, redKnob, greenKnob, blueKnob}) {
        slider->setVisible(true);
    }
    for (engine::Node* name : std::initializer_list<engine::Node*>{nameCaption, nameBox, teamBox}) {
        name->setVisible(false);
    }
    // The skin tab has no stripes; the shirt and trunks tabs show their own switch.
    stripesCaption->setVisible(tab != SKIN_TAB);
    shirtStripesToggle->setVisible(tab == SHIRT_TAB);
    pantsStripesToggle->setVisible(tab == TRUNKS_TAB);

    // The skin tab's blue knob carries the single skin slider. Red and green are placed from the
    // skin row, and the row is then recomputed from the blue knob's position, so the value the
    // knob shows is the one stored.
    if (tab == SKIN_TAB) {
        placeSkinKnobs();
        blueKnob->setPositionX(knobX(myColor[SKIN_TAB][2]));
        // The slider's value is read back from its knob; red and green stay where they are.
        setSkinValue(valueForKnobX(sliderOriginOf(frame), blueKnob->getPositionX()));
    } else {
        // On the shirt and trunks tabs, each knob is set straight from its channel's fraction.
        const std::array<engine::Sprite*, 3> knobs{redKnob, greenKnob, blueKnob};
        for (int channel = 0; channel < 3; ++channel) {
            knobs[channel]->setPositionX(knobX(myColor[tab][channel]));
        }
    }
    // The preview takes the edited colours and stripes at once, so a newly opened tab matches its
    // knobs.
    recolorTeam(kRecolorPreview);
}

float ManagerScene::knobX(float value) const {
    return knobXForValue(sliderOriginOf(frame), value);
}

void ManagerScene::setSkinValue(float value) {
    // One slider value gives the whole skin row: red and green from the skin curves, and the value
    // itself kept in the blue slot. `applyColors` scales that slot to the players' skin colour.
    const SkinRow row = skinRowForValue(value);
    myColor[SKIN_TAB][0] = row.red;
    myColor[SKIN_TAB][1] = row.green;
    myColor[SKIN_TAB][2] = row.fraction;
}

void ManagerScene::placeSkinKnobs() {
    // The skin's red and green are stored as 0..255, so they are divided by 255 to get slider
    // values.
    redKnob->setPositionX(knobX(myColor[SKIN_TAB][0] / 255));
    greenKnob->setPositionX(knobX(myColor[SKIN_TAB][1] / 255));
}

void ManagerScene::selectColorTab(int tab) {
    const std::array<engine::Sprite*, 4> tabs = colorTabs();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // Each tab shows its "on" picture only when its entry's tab equals `tab`; all others show
        // "off".
        tabs[i]->setTexture(tabPicture(kTabPictures[i], kTabPictures[i].tab == tab));
    }
}

bool ManagerScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Outside the pop-up the touch is still claimed and has no effect.
    if (popupState != COLOR_POPUP) {
        return true;
    }
    const Vec2 at = layerColorPopup->convertToNodeSpace(touch->getLocation());
    const std::array<engine::Sprite*, 4> tabs = colorTabs();
    std::size_t hit = 0;
    // Tabs are tested in `colorTabs` order and the first box holding the point wins. When no tab
    // is hit, nothing changes: a touch begin never moves a slider.
    while (hit < tabs.size() && !tabs[hit]->getBoundingBox().containsPoint(at)) {
        ++hit;
    }
    if (hit == tabs.size()) {
        return true;
    }
    const int tab = kTabPictures[hit].tab;
    colorTab = tab;
    // The name tab hides the sliders and both stripe parts and shows the name boxes. The knobs
    // keep their positions for the next colour tab.
    if (tab == NAME_TAB) {
        selectColorTab(tab);
        for (engine::Node* slider : std::initializer_list<engine::Node*>{
                 rgbPanel, redKnob, greenKnob, blueKnob, stripesCaption, shirtStripesToggle, pantsStripesToggle}) {
            slider->setVisible(false);
        }
        for (engine::Node* name : std::initializer_list<engine::Node*>{nameCaption, nameBox, teamBox}) {
            name->setVisible(true);
        }
        return true;
    }
    // The skin's red and green follow its one slider: their knobs are locked.
    const char* redGreenKnob = tab == SKIN_TAB ? kLockedKnob : kKnob;
    // The tab is laid out first, and then its picture and the knob pictures follow.
    showColorTab(tab);
    selectColorTab(tab);
    redKnob->setTexture(redGreenKnob);
    greenKnob->setTexture(redGreenKnob);
    return true;
}

void ManagerScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // Moves do nothing outside the pop-up or on the name tab.
    if (popupState != COLOR_POPUP || colorTab == NAME_TAB) {
        return;
    }
    const Vec2 at = layerColorPopup->convertToNodeSpace(touch->getLocation());
    const int origin = sliderOriginOf(frame);
    if (colorTab == SKIN_TAB) {
        // Only the skin slider moves on this tab.
        const engine::Rect blue = blueKnob->getBoundingBox();
        const std::optional<float> x = draggedKnobX(skinSliderWindow(origin), at.x);
        // The blue box is passed three times, so any hit means the blue knob. The move counts only
        // when the x falls within the skin slider's window as well. Marking `skinChanged` makes OK
        // apply the skin to the hub's figures.
        if (knobUnderTouch(at, {blue, blue, blue}) >= 0 && x) {
            skinChanged = true;
            blueKnob->setPositionX(*x);
            setSkinValue(valueForKnobX(origin, *x));
            placeSkinKnobs();
        }
        // The body is re-tinted on every move, even when no knob moved.
        previewBody->setColor(partTint(SKIN_TAB));
        return;
    }
    const std::array<engine::Sprite*, 3> knobs{redKnob, greenKnob, blueKnob};
    // `knobUnderTouch` gives the channel whose knob holds the point, or a negative value when
    // there is none. The knob moves only while the x is within the colour slider's window.
    const int channel = knobUnderTouch(at, {redKnob->getBoundingBox(), greenKnob->getBoundingBox(),
                                            blueKnob->getBoundingBox()});
    if (channel >= 0) {
        if (const std::optional<float> x = draggedKnobX(colorSliderWindow(origin), at.x)) {
            knobs[channel]->setPositionX(*x);
            myColor[colorTab][channel] = valueForKnobX(origin, *x);
        }
    }
    (colorTab == SHIRT_TAB ? previewShirt : previewPants)->setColor(partTint(colorTab));
}

// Every slider value was already written on the moves, so the end of a touch has nothing to do.
void ManagerScene::onTouchEnded(engine::Touch*, engine::Event*) {}

void ManagerScene::toggleShirtStripes() {
    // The edited choice flips between 0 and 1. The team's `stripe1` is unchanged until OK.
    editStripe1 = editStripe1 == 1 ? 0 : 1;
    engine::log("%s", shirtStripesToggle->getSelectedIndex() == 1 ? "On" : "Off");
    // The preview takes the edited stripes (its colours are already the edited ones).
    recolorTeam(kRecolorPreview);
}

void ManagerScene::togglePantsStripes() {
    // Same as the shirt: only the edited choice changes, and the preview shows it.
    editStripe2 = editStripe2 == 1 ? 0 : 1;
    recolorTeam(kRecolorPreview);
}

void ManagerScene::applyColors() {
    // Only acts while the pop-up is open.
    if (popupState != COLOR_POPUP) {
        return;
    }
    const int zell = gameData->getZell();
    // With no Zell, a refusal sound plays and the pop-up stays open with its edits.
    if (zell < 1) {
        ScreenFrame::playRefusal();
        return;
    }
    // An empty box keeps its line of the name.
    if (const std::string typed = nameBox->getText(); !typed.empty()) {
        name = typed;
        nameLabel->setString(name);
        fitTeamTableLine(nameLabel);
    }
    if (const std::string typed = teamBox->getText(); !typed.empty()) {
        team = typed;
        teamLabel->setString(team);
        fitTeamTableLine(teamLabel);
    }
    // Every part and channel of `myColor` is stored, including rows the player did not touch.
    for (int part = 0; part < 3; ++part) {
        for (int channel = 0; channel < 3; ++channel) {
            store()->setFloatForKey(SaveKeys::kMyColor.name(part, channel).c_str(), myColor[part][channel]);
        }
    }
    for (int player = 0; player < kPlayers; ++player) {
        // Each of the players gets the skin row's fraction scaled to 0..255.
        gameData->setSkinColor(player, myColor[SKIN_TAB][2] * 255);
    }
    // The pop-up is removed before the hub's figures are recoloured. `kRecolorApplied` makes the
    // edited stripes the team's.
    layerColorPopup->removeAllChildren();
    popupState = MAIN_VIEW;
    setButtonsEnabled(true);
    recolorTeam(kRecolorApplied);
    // The amount is lowered in both the game data and the frame's record, because the bar shows
    // the record.
    gameData->setZell(zell - 1);
    ScreenFrame::Record& record = frame.record();
    record.zell = zell - 1;
    record.zellText = std::to_string(record.zell);
    frame.showAmounts();
    // Names and stripes are stored here too, so the colours and the name are kept without leaving
    // the hub.
    saveTeam();
    ScreenFrame::playClick();
}
