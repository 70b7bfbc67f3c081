/*
 * Fills a team table with three featured figures and five labels. A TeamTableLook comes either
 * from a team-table row (teamRowLook) or from the saved campaign or PVP team (savedTeamLook).
 * addTeamTableFigures then builds the figures from that look, and addTeamTableTexts writes the
 * texts from teamRowTexts, recording every node it creates in TeamTableNodes for the caller to
 * update later. Figures draw at z 2 over the stat values at z 1, which draw over the name lines at
 * z 0.
 */
#include "game/screens/TeamTable.h"

#include "engine/foundation/StringUtils.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/match/MatchFormulas.h"
#include "game/screens/LabelFit.h"
#include "game/screens/SaveValueChecks.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaveKeys.h"


namespace {

using engine::Vec2;

constexpr int kFigureZOrder = 2;
constexpr int kValueZOrder = 1;
constexpr float kFirstFigureX = 34;
// Figures stand 34 pixels apart, starting at x 34, with their anchor points on the line y 72.
constexpr float kFigureSpacing = 34;
constexpr float kFigureFootY = 72;
constexpr Vec2 kHairAt(11, 27);
constexpr Vec2 kLine1At(68, 192);
constexpr Vec2 kLine2At(68, 169);
constexpr Vec2 kPowerAt(68, 66);
constexpr Vec2 kSpeedAt(68, 46);
constexpr Vec2 kStaminaAt(68, 26);
constexpr float kLine1FontSize = 15;
constexpr float kLine2FontSize = 17;
constexpr float kValueFontSize = 15;
// The name lines keep 4 pixels clear of each side of the table's dark band (x 8..128).
constexpr float kLineWidth = 112;

// Each channel is truncated to an int and then narrowed to 8 bits: 200.9 becomes 200.
engine::Color3B rgb(float red, float green, float blue) {
    return engine::Color3B(static_cast<uint8_t>(static_cast<int>(red)), static_cast<uint8_t>(static_cast<int>(green)),
                           static_cast<uint8_t>(static_cast<int>(blue)));
}

// A figure picture at its own size, with sharp pixels; an empty sprite when it is missing.
engine::Sprite* figureSprite(const std::string& picture, const Vec2& anchor, const Vec2& position) {
    // The texture is switched to aliased sampling only when the sprite has one.
    engine::Sprite* sprite = ScreenFrame::sprite(picture);
    if (engine::Texture2D* texture = sprite->getTexture()) {
        texture->setAliasTexParameters();
    }
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

engine::Label* addLabel(engine::Sprite* table, const std::string& text, float fontSize, const Vec2& position,
                        const engine::Color3B& colour, int z) {
    // Each label is anchored at the middle of its lower edge, so its text is centred over
    // `position`.
    engine::Label* label = ScreenFrame::placed(ScreenFrame::label(text, fontSize), Vec2(0.5f, 0), position, 1);
    label->setColor(colour);
    table->addChild(label, z);
    return label;
}

// One set of save keys per saved team; campaign and PVP use the same layout, so savedTeamLook
// reads either one by choosing a key set.
struct SavedTeamKeys {
    const SaveKey& colour;
    const SaveKey& skin;
    const SaveKey& hairType;
    const SaveKey& hairRed;
    const SaveKey& hairGreen;
    const SaveKey& hairBlue;
    const SaveKey& shirtStripes;
    const SaveKey& trunksStripes;
};

const SavedTeamKeys kCampaignKeys{SaveKeys::kMyColor,    SaveKeys::kSkinColorB, SaveKeys::kHairType,
                                  SaveKeys::kHairColorR, SaveKeys::kHairColorG, SaveKeys::kHairColorB,
                                  SaveKeys::kStripe1,    SaveKeys::kStripe2};
const SavedTeamKeys kPvpKeys{SaveKeys::kPvpColor,     SaveKeys::kPvpSkinColorB, SaveKeys::kPvpHairType,
                             SaveKeys::kPvpHairColorR, SaveKeys::kPvpHairColorG, SaveKeys::kPvpHairColorB,
                             SaveKeys::kPvpStripe1,   SaveKeys::kPvpStripe2};

// Row 1 (shirt) or 2 (trunks) of the saved colours, fractions times 255.
engine::Color3B savedUniform(const SaveStore& save, const SaveKey& key, int part) {
    // For each channel the key's name for (part, channel) is read, checked as a fraction, and
    // scaled: 0.5 becomes 127.5 and then 127 through rgb.
    float channels[3];
    for (int channel = 0; channel < 3; ++channel) {
        const std::string name = key.name(part, channel);
        channels[channel] = checkedColorFraction(name, save.readFloat(name)) * 255;
    }
    return rgb(channels[0], channels[1], channels[2]);
}

} // namespace

TeamTableLook teamRowLook(int team, const CardHair& hair) {
    // The row's skin is truncated to a whole value before the skin curve, and all three players
    // get the same tone.
    const TeamLook& row = GameContent::teamLook(team);
    TeamTableLook look;
    const engine::Color3B skin = skinToneFromSlider(static_cast<float>(static_cast<int>(row.skin)));
    look.skins = {skin, skin, skin};
    look.shirt = rgb(row.shirtRed, row.shirtGreen, row.shirtBlue);
    look.trunks = rgb(row.trunksRed, row.trunksGreen, row.trunksBlue);
    // Stripe flags are kept as ints, and only 1 counts as striped.
    look.shirtStripes = static_cast<int>(row.shirtStripes);
    look.trunksStripes = static_cast<int>(row.trunksStripes);
    look.hair = hair;
    return look;
}

TeamTableTexts teamRowTexts(int team) {
    const int language = GameDataManager::getInstance()->getLanguageIndex();
    const TeamNames& names = GameContent::teamNames(team);
    const TeamStats& stats = GameContent::teamStats(team);
    // Each value is the total power times its percentage, divided with integer truncation: a total
    // of 301 at 40 % gives 120.
    return {names.city.in(language), names.nickname.in(language), stats.totalPower * stats.powPercent / 100,
            stats.totalPower * stats.speedPercent / 100, stats.totalPower * stats.staminaPercent / 100};
}

TeamTableLook savedTeamLook(const SaveStore& save, SavedTeam team) {
    // Any team other than PVP reads the campaign keys.
    const SavedTeamKeys& keys = team == SavedTeam::PVP ? kPvpKeys : kCampaignKeys;
    TeamTableLook look;
    // Row 1 of the colour key is the shirt and row 2 the trunks.
    look.shirt = savedUniform(save, keys.colour, 1);
    look.trunks = savedUniform(save, keys.colour, 2);
    for (int k = 0; k < 3; ++k) {
        // Skin, hair type and hair colour are read per player from keys indexed 0..2. The skin
        // value and hair type go through the range checks, while the hair channels are read as
        // they are.
        look.skins[k] = skinToneFromSlider(readCheckedColorValue(save, keys.skin.name(k)));
        // Tints keep their low 8 bits, as a colour channel does.
        look.hair[k] = {readCheckedInt(save, keys.hairType.name(k), SaveRanges::kHairType),
                        save.readInt(keys.hairRed.name(k)), save.readInt(keys.hairGreen.name(k)),
                        save.readInt(keys.hairBlue.name(k))};
    }
    // The stripe flags are single keys shared by all three players.
    look.shirtStripes = save.readInt(keys.shirtStripes.name());
    look.trunksStripes = save.readInt(keys.trunksStripes.name());
    return look;
}

void addTeamTableFigures(engine::Sprite* table, const TeamTableLook& look, TeamTableNodes& nodes) {
    // A flag of exactly 1 chooses the striped picture; any other value keeps the plain one.
    const char* shirtPicture = look.shirtStripes == 1 ? "char/shirt2_idle1.png" : "char/shirt_idle1.png";
    const char* trunksPicture = look.trunksStripes == 1 ? "char/pants2_idle1.png" : "char/pants_idle1.png";
    for (int k = 0; k < 3; ++k) {
        // Bodies stand at x 34, 68 and 102 on the line y 72.
        engine::Sprite* body = figureSprite("char/char_idle1.png", Vec2(0.5f, 0),
                                            Vec2(kFirstFigureX + kFigureSpacing * static_cast<float>(k), kFigureFootY));
        // The scale is set on the body only; its children are drawn in its coordinate space, so
        // they scale with it.
        body->setScale(ScreenFrame::kPictureScale);
        body->setColor(look.skins[k]);
        table->addChild(body, kFigureZOrder);

        // Shirt and trunks sit at the body's origin with a zero anchor, so they cover the body
        // picture pixel for pixel; the hair sits at kHairAt.
        engine::Sprite* shirt = figureSprite(shirtPicture, Vec2::ZERO, Vec2::ZERO);
        shirt->setColor(look.shirt);
        engine::Sprite* trunks = figureSprite(trunksPicture, Vec2::ZERO, Vec2::ZERO);
        trunks->setColor(look.trunks);
        const FigureHair& hair = look.hair[k];
        engine::Sprite* hairSprite = figureSprite(engine::StringUtils::format("char/hair%d.png", hair.type), Vec2::ZERO, kHairAt);
        hairSprite->setColor(engine::Color3B(static_cast<uint8_t>(hair.red), static_cast<uint8_t>(hair.green),
                                             static_cast<uint8_t>(hair.blue)));
        // The three layers become children of the body, not of the table, so they move, scale and
        // tint with it.
        body->addChild(shirt);
        body->addChild(trunks);
        body->addChild(hairSprite);

        // Slot k of each array belongs to the same player, so callers can recolour one player's
        // layers by index.
        nodes.bodies[k] = body;
        nodes.shirts[k] = shirt;
        nodes.trunks[k] = trunks;
        nodes.hairs[k] = hairSprite;
    }
}

void fitTeamTableLine(engine::Label* line) {
    fitLabel(line, engine::Size(kLineWidth, 0));
}

void addTeamTableTexts(engine::Sprite* table, const TeamTableTexts& texts, TeamTableNodes& nodes) {
    // The name lines are added at z 0 and fitted right away, before the value labels go on top at
    // z 1.
    nodes.line1 = addLabel(table, texts.line1, kLine1FontSize, kLine1At, engine::Color3B::BLACK, 0);
    nodes.line2 = addLabel(table, texts.line2, kLine2FontSize, kLine2At, engine::Color3B::YELLOW, 0);
    fitTeamTableLine(nodes.line1);
    fitTeamTableLine(nodes.line2);
    // The three values are formatted into fixed prefixes, so only the numbers change between
    // teams.
    nodes.power = addLabel(table, engine::StringUtils::format("PW %d", texts.power), kValueFontSize, kPowerAt, engine::Color3B::WHITE,
                           kValueZOrder);
    nodes.speed = addLabel(table, engine::StringUtils::format("SPD %d", texts.speed), kValueFontSize, kSpeedAt, engine::Color3B::WHITE,
                           kValueZOrder);
    nodes.stamina = addLabel(table, engine::StringUtils::format("STP %d", texts.stamina), kValueFontSize, kStaminaAt,
                             engine::Color3B::WHITE, kValueZOrder);
}
