// The hub's building: the career read from the store, the screen, the month banner and the
// colours of the team's figures.

#include "game/screens/ManagerScene.h"

#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionScaleTo.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/UserDefault.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/match/MatchFormulas.h"
#include "game/screens/SaveValueChecks.h"
#include "game/screens/TeamTable.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaturatedInt.h"
#include "game/shell/SaveKeys.h"

#include <algorithm>

namespace {

using engine::Vec2;

// Month indices run 0..11: loadCareer clamps the stored month into this range, while
// showMonthBanner rereads the raw stored value and skips anything outside 1..11.
constexpr int kLastMonth = 11;
// Rows of myColor. Only the skin row keeps red and green on the 0..255 scale; checkedTeamColor and
// partTint both switch on this index.
constexpr int kSkinPart = 0;
constexpr int kShirtPart = 1;
constexpr int kPantsPart = 2;

// The team table and its figures, in the table picture's own pixels.
constexpr Vec2 kTeamTableAt(72, -168); // y from the centre line
// Figures stand bottom-centre anchored at x 34, 68 and 102 (34 + 34 * i for i 0..2), all at y 72
// of the team table.
constexpr float kFigureX = 34;
constexpr float kFigureSpacing = 34;
constexpr float kFigureY = 72;
// Figures draw at z 2 on the team table, above the stat labels added there at z 1.
constexpr int kFigureZOrder = 2;
// The hair's offset inside the body sprite, since the hair is the body's child.
constexpr Vec2 kHairAt(11, 27);
constexpr Vec2 kNameAt(68, 192);
constexpr Vec2 kTeamAt(68, 169);
constexpr Vec2 kPowAt(68, 66);
constexpr Vec2 kSpeedAt(68, 46);
constexpr Vec2 kStaminaAt(68, 26);
constexpr float kNameFontSize = 15;
constexpr float kTeamFontSize = 17;
constexpr float kStatFontSize = 15;

// The tier bar and the training table, like the team table, give y from the centre line;
// setupScreen adds h / 2.
constexpr Vec2 kTierBarAt(0, -192);
constexpr Vec2 kTierLabelAt(104, 9);
constexpr float kTierFontSize = 17;
constexpr Vec2 kTrainingTableAt(416, -192);

// Training buttons: one column per stat, normal above special; prices in the button's pixels.
constexpr float kTrainingColumnX[3] = {424, 704, 984};
// Button y offsets from the centre line. With a visible height of 640, normal buttons sit at y 312
// and special ones at y 144.
constexpr float kNormalTrainingY = -8;
constexpr float kSpecialTrainingY = -176;
constexpr Vec2 kNormalPriceAt(47, 12);
constexpr Vec2 kSpecialPriceAt(66, 12);
// The price labels use this bitmap font when it loads; otherwise they fall back to a plain
// ScreenFrame label.
constexpr const char* kPriceFont = "font/qorvafont.fnt";
const engine::Color3B kPriceColour(255, 234, 127);

// The bottom row.
constexpr Vec2 kRetireAt(280, 16);
constexpr Vec2 kColorAt(524, 16);
constexpr Vec2 kStartAt(864, 16);
constexpr Vec2 kMainAt(32, 16);

// The month banner: the bar opens, holds and fades; the month's name shows while it holds.
constexpr int kBannerZOrder = 10;
// The month's name draws one step above the bar (z 10).
constexpr int kMonthZOrder = 11;
// Timeline: the bar opens over 0.25 s, holds to 0.75 s and fades out by 1.0 s. The month name
// turns visible at 0.26 s and is removed at 0.76 s without a fade.
constexpr float kBannerOpenSeconds = 0.25f;
constexpr float kBannerHoldSeconds = 0.5f;
constexpr float kBannerFadeSeconds = 0.25f;
// The bar starts with no width and four times its height, then ScaleTo brings both axes to
// kPictureScale.
constexpr float kBannerStartScaleY = 4;
constexpr float kMonthShowSeconds = 0.01f;

// The shared settings store behind every save key read or written in this file.
engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}


/// A saved colour value as the figures take it: 0..255 for the skin's red and green, a fraction
/// of 255 for the rest.
float checkedTeamColor(int part, int channel) {
    // One stored float per part and channel. For example, part 0 with channel 2 is the skin's
    // blue, which is checked as a fraction.
    const std::string key = SaveKeys::kMyColor.name(part, channel);
    const float value = store()->getFloatForKey(key.c_str());
    return part == kSkinPart && channel < 2 ? checkedColorValue(key, value) : checkedColorFraction(key, value);
}

/// A colour channel of 0..255, truncated. The values come checked from the store (see
/// `checkedTeamColor`) or from the sliders, whose windows keep them in range.
std::uint8_t tintByte(float value) {
    // Truncates through int, so 254.9 becomes 254.
    return static_cast<std::uint8_t>(static_cast<int>(value));
}

// Only a stripe value of 1 picks the striped picture; every other value gives the plain one.
const char* shirtPicture(int striped) {
    return striped == 1 ? "char/shirt2_idle1.png" : "char/shirt_idle1.png";
}

const char* pantsPicture(int striped) {
    return striped == 1 ? "char/pants2_idle1.png" : "char/pants_idle1.png";
}

/// A shirt or trunks layer with its picture and tint.
void dress(engine::Sprite* layer, const char* picture, const engine::Color3B& tint) {
    // sharpen acts on the sprite's current texture, so it must follow setTexture to reach the new
    // picture.
    layer->setTexture(picture);
    layer->setColor(tint);
    ManagerScene::sharpen(layer);
}

} // namespace

void ManagerScene::loadCareer() {
    // The record must be loaded before its wins and losses are copied out.
    frame.loadRecord();
    win = frame.record().wins;
    lose = frame.record().losses;
    // Clamped so month pictures and indices stay in 0..11; a stored 15 reads as 11 here.
    monthIndex = std::clamp(store()->getIntegerForKey(SaveKeys::kDate.name()), 0, kLastMonth);
    unlockLeague = store()->getIntegerForKey(SaveKeys::kUnlockLeague.name());

    buyCount = store()->getIntegerForKey(SaveKeys::kBuyCount.name());
    buyCount2 = store()->getIntegerForKey(SaveKeys::kBuyCount2.name());
    isLeague = store()->getBoolForKey(SaveKeys::kIsLeague.name());
    name = store()->getStringForKey(SaveKeys::kName.name());
    team = store()->getStringForKey(SaveKeys::kTeam.name());
    pow = store()->getIntegerForKey(SaveKeys::kPow.name());
    speed = store()->getIntegerForKey(SaveKeys::kSpeed.name());
    stamina = store()->getIntegerForKey(SaveKeys::kStamina.name());

    // The stored tier is kept apart from `tier`, which applyTier derives from the sum of the three
    // stats on the next line.
    announcedTier = store()->getIntegerForKey(SaveKeys::kTier.name());
    applyTier(saturatingSum({pow, speed, stamina}));
    // Built once here; showTrainingChanges rebuilds it after each training.
    tierText = engine::StringUtils::format("Tier %d", tier);

    for (int player = 0; player < 3; ++player) {
        // The hair type is checked against SaveRanges::kHairType because setupScreen builds the
        // picture name char/hair%d.png from it.
        hairTypes[player] = checkedSaveInt(SaveKeys::kHairType.name(player), gameData->getHair(player, kHairPartType),
                                           SaveRanges::kHairType);
        // Hair colours are taken from gameData without a range check and are cast straight to
        // bytes in setupScreen.
        hairColors[player][0] = gameData->getHair(player, kHairPartRed);
        hairColors[player][1] = gameData->getHair(player, kHairPartGreen);
        hairColors[player][2] = gameData->getHair(player, kHairPartBlue);
    }
    for (int part = 0; part < 3; ++part) {
        for (int channel = 0; channel < 3; ++channel) {
            // Fills all nine colour slots: three parts with three channels each.
            myColor[part][channel] = checkedTeamColor(part, channel);
        }
    }
    for (int player = 0; player < 3; ++player) {
        // A single checked 0..255 slider value per player sets all three skin channels. Red and
        // green are derived from it, and blue is the value itself.
        const float skin = checkedColorValue(SaveKeys::kSkinColorB.name(player), gameData->getSkinColor(player));
        skinTones[player][0] = skinRedFromSlider(skin);
        skinTones[player][1] = skinGreenFromSlider(skin);
        skinTones[player][2] = skin;
    }
    // The edit copies start equal to the saved stripes; recolorTeam copies them back into stripe1
    // and stripe2 in every mode except preview.
    stripe1 = store()->getIntegerForKey(SaveKeys::kStripe1.name());
    stripe2 = store()->getIntegerForKey(SaveKeys::kStripe2.name());
    editStripe1 = stripe1;
    editStripe2 = stripe2;
}

void ManagerScene::setupScreen() {
    // Visible height, used to anchor the rows that are measured from the screen's centre line.
    const float h = frame.visibleSize().height;
    const Vec2 zero = Vec2::ZERO;
    // Shifts the "from centre" constants into screen coordinates. With h 640, kTeamTableAt (72,
    // -168) lands at (72, 152).
    const Vec2 fromCentre(0, h / 2);
    frame.buildMainBar(layerMain, 0, [this] { onGoldPlus(); }, [this] { onZellPlus(); });
    // The title sits with its bottom edge 96 pixels below the top of the visible area.
    layerMain->addChild(ScreenFrame::placed(ScreenFrame::localizedSprite("ui/tittle_management.png"), zero,
                               Vec2(0, h - 96)),
                        1);

    teamTable = ScreenFrame::placed(ScreenFrame::sprite("ui/teamtable.png"), zero, kTeamTableAt + fromCentre);
    layerMain->addChild(teamTable, 1);
    for (int i = 0; i < 3; ++i) {
        // Positions are in the team table's pixels because each body is added to the table below.
        teamBody[i] = ScreenFrame::placed(ScreenFrame::sprite("char/char_idle1.png"), Vec2(0.5f, 0),
                             Vec2(kFigureX + kFigureSpacing * static_cast<float>(i), kFigureY));
        // Shirt, trousers and hair are children of the body at z 1, so they move with it and draw
        // over it.
        teamShirt[i] = ScreenFrame::placed(ScreenFrame::sprite("char/shirt_idle1.png"), zero, zero, 1);
        teamPants[i] = ScreenFrame::placed(ScreenFrame::sprite("char/pants_idle1.png"), zero, zero, 1);
        teamHair[i] = ScreenFrame::placed(ScreenFrame::sprite(engine::StringUtils::format("char/hair%d.png", hairTypes[i])), zero, kHairAt, 1);
        teamHair[i]->setColor(engine::Color3B(static_cast<std::uint8_t>(hairColors[i][0]),
                                              static_cast<std::uint8_t>(hairColors[i][1]),
                                              static_cast<std::uint8_t>(hairColors[i][2])));
        // Every piece is sharpened after its texture is set, so the setting lands on the pictures
        // actually shown.
        for (engine::Sprite* piece : {teamBody[i], teamShirt[i], teamPants[i], teamHair[i]}) {
            sharpen(piece);
        }
        teamBody[i]->addChild(teamShirt[i]);
        teamBody[i]->addChild(teamPants[i]);
        teamBody[i]->addChild(teamHair[i]);
        teamTable->addChild(teamBody[i], kFigureZOrder);
    }

    engine::Sprite* tierBar = ScreenFrame::placed(ScreenFrame::sprite("ui/tierbar.png"), zero, kTierBarAt + fromCentre);
    layerMain->addChild(tierBar, 1);
    // Positioned in the tier bar's own pixels, as the bar's child.
    tierLabel = ScreenFrame::placed(ScreenFrame::label(tierText, kTierFontSize), Vec2(0.5f, 0), kTierLabelAt, 1);
    tierBar->addChild(tierLabel);

    nameLabel = ScreenFrame::placed(ScreenFrame::label(name, kNameFontSize), Vec2(0.5f, 0), kNameAt, 1);
    nameLabel->setColor(engine::Color3B::BLACK);
    fitTeamTableLine(nameLabel);
    teamTable->addChild(nameLabel);
    teamLabel = ScreenFrame::placed(ScreenFrame::label(team, kTeamFontSize), Vec2(0.5f, 0), kTeamAt, 1);
    // The team name is shown in yellow, under the black player name.
    teamLabel->setColor(engine::Color3B(255, 255, 0));
    fitTeamTableLine(teamLabel);
    teamTable->addChild(teamLabel);
    powLabel = ScreenFrame::placed(ScreenFrame::label(engine::StringUtils::format("PW %d", pow), kStatFontSize), Vec2(0.5f, 0), kPowAt, 1);
    speedLabel = ScreenFrame::placed(ScreenFrame::label(engine::StringUtils::format("SPD %d", speed), kStatFontSize), Vec2(0.5f, 0), kSpeedAt, 1);
    staminaLabel =
        ScreenFrame::placed(ScreenFrame::label(engine::StringUtils::format("STP %d", stamina), kStatFontSize), Vec2(0.5f, 0), kStaminaAt, 1);
    // Stat labels go in at z 1, below the figures at kFigureZOrder.
    for (engine::Label* stat : {powLabel, speedLabel, staminaLabel}) {
        teamTable->addChild(stat, 1);
    }

    layerMain->addChild(ScreenFrame::placed(ScreenFrame::localizedSprite("ui/trainingtable.png"), zero,
                               kTrainingTableAt + fromCentre),
                        1);

    // Every bottom-row and training button is anchored at its lower left corner at the given
    // position.
    const auto button = [](const char* normal, const char* pressed, const engine::MenuItemCallback& callback,
                           const Vec2& position) {
        return ScreenFrame::placed(ScreenFrame::localizedSpriteButton(normal, pressed, callback), Vec2::ZERO, position);
    };
    retireButton = button("ui/b_retire.png", "ui/b_retire_push.png", [this](engine::Ref*) { onRetire(); }, kRetireAt);
    // Hidden when the hub is built.
    retireButton->setVisible(false);
    colorButton = button("ui/b_colorsetting.png", "ui/b_colorsetting_push.png",
                         [this](engine::Ref*) { showColorSettings(); }, kColorAt);
    startButton = button("ui/b_gamestart.png", "ui/b_gamestart_push.png", [this](engine::Ref*) { onGameStart(); },
                         kStartAt);
    mainButton = button("ui/b_main.png", "ui/b_main_push.png", [this](engine::Ref*) { onMain(); }, kMainAt);
    // Menu::create takes a null-terminated list of items.
    engine::Menu* bottomMenu = engine::Menu::create(retireButton, colorButton, startButton, mainButton, nullptr);
    bottomMenu->setPosition(zero);
    layerMain->addChild(bottomMenu, 1);

    engine::Vector<engine::MenuItem*> trainingItems;
    // One button per training kind. trainedStat picks the column and isNormalTraining picks the
    // upper or lower row.
    for (int index = 0; index < kTrainingKindCount; ++index) {
        const int kind = buttonOfKind(index);
        const bool normal = isNormalTraining(kind);
        // For example, with h 640 the normal button of stat 1 sits at (704, 312) and the special
        // one at (704, 144).
        const Vec2 at(kTrainingColumnX[trainedStat(kind)], h / 2 + (normal ? kNormalTrainingY : kSpecialTrainingY));
        trainingButtons[index] = normal ? button("ui/b_training.png", "ui/b_training_push.png",
                                                 [this, kind](engine::Ref*) { showTraining(kind); }, at)
                                        : button("ui/b_sptraining.png", "ui/b_sptraining_push.png",
                                                 [this, kind](engine::Ref*) { showTraining(kind); }, at);
        // The label starts empty; showPrices fills it once every label exists.
        priceLabels[index] = engine::Label::createWithBMFont(kPriceFont, "");
        if (priceLabels[index] == nullptr) {
            priceLabels[index] = ScreenFrame::label("", kStatFontSize);
        }
        // Called only for its positioning; the label is already held in priceLabels.
        ScreenFrame::placed(priceLabels[index], zero, normal ? kNormalPriceAt : kSpecialPriceAt, 1);
        priceLabels[index]->setColor(kPriceColour);
        trainingButtons[index]->addChild(priceLabels[index]);
        trainingItems.pushBack(trainingButtons[index]);
    }
    // Must run after the loop, because showPrices writes to every entry of priceLabels.
    showPrices();
    engine::Menu* trainingMenuOfHub = engine::Menu::createWithItems(trainingItems);
    trainingMenuOfHub->setPosition(zero);
    layerMain->addChild(trainingMenuOfHub, 1);
    // Runs once all training buttons exist, since it works on the built menu items.
    applyTrainingLocks();

    // The setup mode takes the per-player skinTones branch of recolorTeam and dresses every figure
    // in the saved stripes.
    recolorTeam(kRecolorSetup);
    // Starts the amount refresh, which reschedules itself from then on.
    refreshAmounts();
}

void ManagerScene::showPrices() {
    for (int index = 0; index < kTrainingKindCount; ++index) {
        // Every normal kind shows the same goldPrice and every special kind shows the same
        // zellPrice.
        priceLabels[index]->setString(engine::StringUtils::format("%d", isNormalTraining(buttonOfKind(index)) ? goldPrice : zellPrice));
    }
}

void ManagerScene::showMonthBanner() {
    // The stored month, not the clamped one: the twelfth month ends the season and has no banner.
    const int date = store()->getIntegerForKey(SaveKeys::kDate.name());
    if (date < 1 || date > kLastMonth) {
        return;
    }
    // The bar removes itself after its fade, so a repeated banner does not leave bars behind.
    engine::Sprite* bar = ScreenFrame::sprite("month/monthbar.png");
    bar->setPosition(frame.centre());
    bar->setScaleX(0);
    bar->setScaleY(kBannerStartScaleY);
    layerMain->addChild(bar, kBannerZOrder);
    bar->runAction(engine::Sequence::create(engine::ScaleTo::create(kBannerOpenSeconds, ScreenFrame::kPictureScale),
                                            engine::DelayTime::create(kBannerHoldSeconds),
                                            engine::FadeOut::create(kBannerFadeSeconds),
                                            engine::RemoveSelf::create(true), nullptr));

    // Reached only for stored months 1..11, so monthIndex equals the stored month; a stored 3
    // shows month4.png.
    engine::Sprite* month = ScreenFrame::localizedSprite(engine::StringUtils::format("month/month%d.png", monthIndex + 1));
    month->setScale(ScreenFrame::kPictureScale);
    month->setPosition(frame.centre());
    month->setOpacity(0);
    layerMain->addChild(month, kMonthZOrder);
    month->runAction(engine::Sequence::create(engine::DelayTime::create(kBannerOpenSeconds),
                                              engine::FadeTo::create(kMonthShowSeconds, 255),
                                              engine::DelayTime::create(kBannerHoldSeconds),
                                              engine::RemoveSelf::create(true), nullptr));
    // The review is offered only on visits that showed a banner, since the early return above
    // skips this call.
    offerReview();
}

void ManagerScene::recolorTeam(int mode) {
    // Preview mode touches only the preview figure, using the edited stripes, and leaves the hub's
    // team unchanged.
    if (mode == kRecolorPreview) {
        previewBody->setColor(partTint(kSkinPart));
        dress(previewShirt, shirtPicture(editStripe1), partTint(kShirtPart));
        dress(previewPants, pantsPicture(editStripe2), partTint(kPantsPart));
        return;
    }
    // Setup mode: each figure gets its own player's skin tone rather than the shared edited skin
    // colour.
    if (mode != kRecolorApplied) {
        for (int i = 0; i < 3; ++i) {
            teamBody[i]->setColor(engine::Color3B(tintByte(skinTones[i][0]), tintByte(skinTones[i][1]),
                                                  tintByte(skinTones[i][2])));
        }
    } else if (skinChanged) {
        // Only a moved skin slider recolours the hub's figures; unmoved, they keep their own
        // tones until the hub is built again.
        for (int i = 0; i < 3; ++i) {
            teamBody[i]->setColor(partTint(kSkinPart));
            // The skin's blue is stored as a fraction and is saved here on the 0..255 scale; 0.5
            // becomes 127.5.
            gameData->setSkinColor(i, myColor[kSkinPart][2] * 255);
        }
    }
    // Both the setup and applied modes commit the edited stripes and dress all three figures with
    // them.
    stripe1 = editStripe1;
    stripe2 = editStripe2;
    for (int i = 0; i < 3; ++i) {
        dress(teamShirt[i], shirtPicture(stripe1), partTint(kShirtPart));
        dress(teamPants[i], pantsPicture(stripe2), partTint(kPantsPart));
    }
}

void ManagerScene::sharpen(engine::Sprite* figure) {
    // Sprites without a texture are skipped. Otherwise the texture is switched to alias
    // parameters, so it is not smoothed when scaled.
    if (engine::Texture2D* texture = figure->getTexture()) {
        texture->setAliasTexParameters();
    }
}

engine::Color3B ManagerScene::partTint(int part) const {
    const float(&colour)[3] = myColor[part];
    // The skin's red and green are kept on the 0..255 scale; every other channel is a fraction.
    const float redGreenScale = part == kSkinPart ? 1.0f : 255.0f;
    return engine::Color3B(tintByte(colour[0] * redGreenScale), tintByte(colour[1] * redGreenScale),
                           tintByte(colour[2] * 255));
}
