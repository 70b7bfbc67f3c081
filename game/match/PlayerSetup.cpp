// Building a figure: its statistics first, then its sprites, colours and hair, then READY.

#include "game/match/Player.h"

#include "engine/foundation/ActionAnimate.h"
#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/UserDefault.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationFrame.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/match/MatchFormulas.h"
#include "game/match/PlayerRules.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/PvpExchange.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/SaturatedInt.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

constexpr const char* kLabelFont = "font/qorvafont.fnt";
constexpr float kLabelScale = 0.5f;
constexpr float kLabelLift = 5.0f; // points above the body picture

constexpr std::uint8_t kShadowOpacity = 127;
constexpr int kStunPictures = 4;
constexpr float kStunSecondsPerPicture = 0.05f;
constexpr int kStunMarkTag = 1;
constexpr int kOverBodyZ = 1; // stun mark and trophy, in front of the other layers

constexpr float kGaugePercentFull = 100.0f;
const engine::Vec2 kGaugeBarPosition(1, 7); // inside the gauge frame

/// The label of each PlayerType, from FORWARD on; the intruders have none.
const char* const kPositionLabels[] = {"FW", "MF", "DF", "GK", "RF", "", "", "", ""};

struct HairLook {
    int type = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};

HairLook randomHair() {
    HairLook look;
    look.type = engine::randomInt(1, Player::kHairTypeCount);
    look.red = engine::randomInt(1, 255);
    look.green = engine::randomInt(1, 255);
    look.blue = engine::randomInt(1, 255);
    return look;
}

/// A look read part by part from a getter taking kHairPartType .. kHairPartBlue.
template <typename Getter>
HairLook savedHair(Getter part) {
    return HairLook{part(kHairPartType), part(kHairPartRed), part(kHairPartGreen), part(kHairPartBlue)};
}

/// A hair type within 1..70. Players 2..10 of a save that never wrote their keys read 0.
int checkedHairType(int hairType) {
    const int clamped = std::clamp(hairType, 1, Player::kHairTypeCount);
    if (clamped != hairType) {
        engine::logError("Player: hair type %d is outside 1..%d; the figure wears hair %d", hairType,
                    Player::kHairTypeCount, clamped);
    }
    return clamped;
}

/// A picture through the engine's texture cache, in nearest filtering; null with a log line
/// when it cannot be loaded.
engine::Texture2D* loadPicture(const std::string& file, const char* role) {
    engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage(file);
    if (texture == nullptr) {
        engine::logError("Player: the %s picture %s could not be loaded; the figure is built without it", role,
                    file.c_str());
        return nullptr;
    }
    texture->setAliasTexParameters();
    return texture;
}

/// An autoreleased sprite showing the whole picture; null (logged) when it cannot be loaded.
engine::Sprite* createPicture(const std::string& file, const char* role) {
    engine::Texture2D* texture = loadPicture(file, role);
    return texture != nullptr ? engine::Sprite::createWithTexture(texture) : nullptr;
}

} // namespace

void Player::setupByType() {
    loadTeamStats();
    applyTypeFactors();
    createBody();
    if (isTeamPlayer()) {
        createTeamLayers();
        createHair();
        createGauge();
    }
    createStunMark();
    createTrophy();
    runFrameTime = runFrameSeconds(stamina, maxStamina, teamSpeed, speed);
    runFrameTicks = ticksFromSeconds(runFrameTime);
    createPositionLabel();
    setState(PlayerState::READY);
}

void Player::createBody() {
    const std::string teamPicture = CharTextureManager::fileName(CharSheet::BODY, CharPose::RUN, 1);
    // Body and shadow are the figure's own: always there, empty when the picture is missing.
    body = createPicture(teamPicture, "body");
    if (body == nullptr) {
        body = engine::Sprite::create();
    }
    shadow = createPicture(teamPicture, "shadow");
    if (shadow == nullptr) {
        shadow = engine::Sprite::create();
    }
    body->retain();
    shadow->retain();

    body->setScale(static_cast<float>(scale));
    // The pictures keep a clear margin under the feet (so labels below a figure stay readable);
    // the feet, not the picture's edge, stand on the figure's position.
    body->setAnchorPoint(feetAnchor(body->getContentSize()));
    // A squashed, half-transparent black mirror image under the feet.
    shadow->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    shadow->setTexture(body->getTexture());
    shadow->setColor(engine::Color3B::BLACK);
    shadow->setScale(static_cast<float>(scale), 1.0f);
    shadow->setOpacity(kShadowOpacity);
    shadow->setFlippedY(true);

    // The referee and intruders show their own first picture from the start.
    const std::optional<CharSheet> sheet = bodySheet();
    if (sheet == CharSheet::BODY) {
        return;
    }
    const std::string picture =
        sheet ? CharTextureManager::fileName(*sheet, CharPose::IDLE, 1) : std::string("hooligan/wastebasket.png");
    engine::Texture2D* own = loadPicture(picture, "body");
    if (own == nullptr) {
        return;
    }
    // Later pictures are swapped in by texture and keep this rectangle.
    const engine::Rect whole(engine::Vec2::ZERO, own->getContentSize());
    body->setTexture(own);
    body->setTextureRect(whole);
    if (type == PlayerType::WASTEBASKET) {
        shadow->setTexture(own);
        shadow->setTextureRect(whole);
    }
}

void Player::createTeamLayers() {
    if (side == kFirstSide) {
        body->setColor(skinToneFromSlider(dataManager->getSkinColor(index)));
    }
    // Shown in white: the creating screen tints them. Which variant shows is chosen per picture.
    const bool first = side == kFirstSide;
    shirt = createPicture(
        CharTextureManager::fileName(first ? CharSheet::SHIRT_PLAIN : CharSheet::SHIRT_STRIPED, CharPose::RUN, 1),
        "shirt");
    pants = createPicture(
        CharTextureManager::fileName(first ? CharSheet::PANTS_PLAIN : CharSheet::PANTS_STRIPED, CharPose::RUN, 1),
        "trunks");
    for (engine::Sprite* layer : {shirt, pants}) {
        if (layer != nullptr) {
            layer->setAnchorPoint(engine::Vec2::ZERO);
            body->addChild(layer);
        }
    }
}

void Player::createHair() {
    // Only the three featured players of a team keep a chosen look outside the campaign team and
    // the registered PVP team; the others get a new random one every match.
    const bool featured = index >= 0 && index <= 2;
    HairLook look;
    bool chosen = true;
    switch (selectType) {
    case MatchMode::LEAGUE:
        if (side == kFirstSide) {
            look = savedHair([this](int part) { return dataManager->getHair(index, part); });
        } else if (featured) {
            // The opponent's featured players are numbered from 1 in these keys.
            const int slot = index + 1;
            look = savedHair([slot](int part) {
                const SaveKey* const keys[] = {&SaveKeys::kHair2Type, &SaveKeys::kHair2ColorR,
                                               &SaveKeys::kHair2ColorG, &SaveKeys::kHair2ColorB};
                const std::string key = keys[part - kHairPartType]->name(slot);
                return engine::UserDefault::getInstance()->getIntegerForKey(key.c_str());
            });
        } else {
            chosen = false;
        }
        break;
    case MatchMode::TWO_PLAYERS:
    case MatchMode::VERSUS_COMPUTER:
        chosen = featured;
        if (featured) {
            const int exhibitionSide = side + 1;
            look = savedHair([this, exhibitionSide](int part) { return dataManager->getExHair(exhibitionSide, index, part); });
        }
        break;
    case MatchMode::PVP:
        if (side == kFirstSide) {
            look = savedHair([this](int part) { return dataManager->getPvpHair(index, part); });
        } else if (featured) {
            const PvpFeaturedHair& drawn = pvpExchange->opponentHair[index];
            look = HairLook{drawn.type, drawn.red, drawn.green, drawn.blue};
        } else {
            chosen = false;
        }
        break;
    default:
        chosen = false;
        break;
    }
    if (!chosen) {
        look = randomHair();
    }

    hair = createPicture(engine::StringUtils::format("char/hair%d.png", checkedHairType(look.type)), "hair");
    if (hair == nullptr) {
        return;
    }
    // Channels are taken modulo 256.
    hair->setColor(engine::Color3B(static_cast<uint8_t>(look.red), static_cast<uint8_t>(look.green),
                                   static_cast<uint8_t>(look.blue)));
    hair->setAnchorPoint(engine::Vec2::ZERO);
    body->addChild(hair);
}

void Player::createGauge() {
    gaugeFrame = createPicture("eff/stpgauge_table.png", "stamina gauge");
    if (gaugeFrame == nullptr) {
        return;
    }
    gaugeFrame->setAnchorPoint(engine::Vec2::ZERO);
    body->addChild(gaugeFrame);

    engine::Sprite* bar = createPicture("eff/stpgauge_bar.png", "stamina bar");
    if (bar == nullptr) {
        return;
    }
    // The bar shrinks vertically towards its bottom as stamina falls.
    gaugeBar = engine::ProgressTimer::create(bar);
    gaugeBar->setType(engine::ProgressTimer::Type::BAR);
    gaugeBar->setPercentage(kGaugePercentFull);
    gaugeBar->setBarChangeRate(engine::Vec2(0, 1));
    gaugeBar->setMidpoint(engine::Vec2(0.5f, 0));
    gaugeBar->setAnchorPoint(engine::Vec2::ZERO);
    gaugeBar->setPosition(kGaugeBarPosition);
    gaugeFrame->addChild(gaugeBar);
}

void Player::createStunMark() {
    const char* pattern = type == PlayerType::DOG ? "hooligan/fx_dogstun%d.png" : "char/fx_stun%d.png";
    stunMark = createPicture(engine::StringUtils::format(pattern, 1), "stun mark");
    if (stunMark == nullptr) {
        return;
    }
    stunMark->setAnchorPoint(engine::Vec2(0.5f, 0));
    stunMark->setPosition(body->getContentSize().width / 2, 0);
    stunMark->setOpacity(0);
    stunMark->setTag(kStunMarkTag);
    body->addChild(stunMark, kOverBodyZ);

    // It loops from now on, hidden until showStunMark.
    engine::Animation* animation = engine::Animation::create();
    animation->setDelayPerUnit(kStunSecondsPerPicture);
    for (int n = 1; n <= kStunPictures; ++n) {
        animation->addSpriteFrameWithFile(engine::StringUtils::format(pattern, n));
    }
    for (engine::AnimationFrame* frame : animation->getFrames()) {
        frame->getSpriteFrame()->getTexture()->setAliasTexParameters();
    }
    stunMark->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void Player::createTrophy() {
    const int league = engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kSelectLeague.name());
    trophyFile = engine::StringUtils::format("test/trophy%d.png", saturatingAdd(league, 1));
    trophy = createPicture(trophyFile, "trophy");
    if (trophy == nullptr) {
        return;
    }
    // The ceremony screen shows it.
    trophy->setOpacity(0);
    trophy->setAnchorPoint(engine::Vec2::ZERO);
    body->addChild(trophy, kOverBodyZ);
}

void Player::createPositionLabel() {
    const char* text = kPositionLabels[static_cast<int>(type) - static_cast<int>(PlayerType::FORWARD)];
    positionLabel = engine::Label::createWithBMFont(kLabelFont, text, engine::TextHAlignment::LEFT);
    if (positionLabel == nullptr) {
        engine::logError("Player: the label font %s could not be loaded; the figure is built without a label", kLabelFont);
        return;
    }
    const engine::Size picture = body->getContentSize();
    positionLabel->setScale(kLabelScale);
    positionLabel->setPosition(picture.width / 2, picture.height + kLabelLift);
    body->addChild(positionLabel);
}
