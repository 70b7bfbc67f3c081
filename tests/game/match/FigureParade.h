#pragma once
// The figure test screen, built by one function that the frame tests and the figure benchmark
// share: every figure type on a grass background, both teams in 1P vs CPU colours, drawn one
// texel per point (the figures' pitch node is scaled by 1 / the figure scale).
//
//   row 2 (top):    referee, drunkard, cyclist, dog, wastebasket
//   row 1:          second team FW, MF, DF, GK striped, then a plain DF
//   row 0 (bottom): first team FW, MF, DF, GK plain, then a striped DF; mirrored as the match does
//
// writeParadeKeys first gives a fresh store the keys the figures read; the character texture
// cache must be loaded.

#include "engine/foundation/Color.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/match/MatchFormulas.h"
#include "game/match/MatchEnums.h"
#include "game/match/Player.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaveKeys.h"

#include <memory>
#include <vector>

namespace figureparade {

constexpr engine::Color4B kGrass(50, 130, 60, 255);
// The team colours the screen tints the layers with, as the match screen does.
constexpr engine::Color3B kFirstShirt(40, 90, 230);
constexpr engine::Color3B kFirstTrunks(250, 220, 40);
constexpr engine::Color3B kSecondShirt(230, 50, 50);
constexpr engine::Color3B kSecondTrunks(60, 200, 90);
constexpr float kSecondSkinSlider = 150.0f;
// The position labels' colours of the two teams.
constexpr engine::Color3B kFirstLabel(76, 106, 255);
constexpr engine::Color3B kSecondLabel(255, 76, 76);

/// Exhibition teams: table rows of the two sides.
constexpr int kFirstTeamRow = 4;
constexpr int kSecondTeamRow = 40;

/// Where a figure stands, in points of the frame (one texel per point).
constexpr float kColumnX[] = {24, 72, 120, 168, 216};
constexpr float kRowFootY[] = {6, 70, 134};

struct Slot {
    PlayerType type;
    int index;
    int side;
    int stripe; ///< shirt and trunks alike
    int column;
    int row;
};

constexpr Slot kSlots[] = {
    {PlayerType::FORWARD, 0, Player::kFirstSide, 0, 0, 0},
    {PlayerType::MIDFIELDER, 1, Player::kFirstSide, 0, 1, 0},
    {PlayerType::DEFENDER, 2, Player::kFirstSide, 0, 2, 0},
    {PlayerType::GOALKEEPER, 10, Player::kFirstSide, 0, 3, 0},
    {PlayerType::DEFENDER, 3, Player::kFirstSide, 1, 4, 0},
    {PlayerType::FORWARD, 0, Player::kSecondSide, 1, 0, 1},
    {PlayerType::MIDFIELDER, 1, Player::kSecondSide, 1, 1, 1},
    {PlayerType::DEFENDER, 2, Player::kSecondSide, 1, 2, 1},
    {PlayerType::GOALKEEPER, 10, Player::kSecondSide, 1, 3, 1},
    {PlayerType::DEFENDER, 3, Player::kSecondSide, 0, 4, 1},
    {PlayerType::REFEREE, 11, Player::kNeutralSide, 0, 0, 2},
    {PlayerType::DRUNKARD, 0, Player::kNeutralSide, 0, 1, 2},
    {PlayerType::CYCLIST, 0, Player::kNeutralSide, 0, 2, 2},
    {PlayerType::DOG, 0, Player::kNeutralSide, 0, 3, 2},
    {PlayerType::WASTEBASKET, 0, Player::kNeutralSide, 0, 4, 2},
};
constexpr int kSlotCount = sizeof(kSlots) / sizeof(kSlots[0]);

struct Parade {
    engine::Layer* pitch = nullptr; ///< the figures' parent, owned by the scene
    std::vector<std::unique_ptr<Player>> figures; ///< in kSlots order
};

/// The save keys of a 1P vs CPU match with chosen looks for the featured players.
inline void writeParadeKeys() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(SaveKeys::kSelectType.name(), static_cast<int>(MatchMode::VERSUS_COMPUTER));
    store->setIntegerForKey(SaveKeys::k1pType.name(), kFirstTeamRow);
    store->setIntegerForKey(SaveKeys::k2pType.name(), kSecondTeamRow);
    GameDataManager* data = GameDataManager::getInstance();
    for (int player = 0; player <= 10; ++player) {
        data->setSkinColor(player, 30.0f + 15.0f * static_cast<float>(player));
    }
    for (int side = 1; side <= 2; ++side) {
        for (int player = 0; player <= 2; ++player) {
            data->setExHair(side, player, 5 + 20 * player + side, 40 + 80 * player, 30, 20 + 60 * side);
        }
    }
}

/// Builds the screen into `scene` (a grass layer and the figures' pitch node) and returns the
/// figures, each in READY at frame counter 0 and not yet animated.
inline Parade buildParade(engine::Scene* scene) {
    scene->addChild(engine::LayerColor::create(kGrass));
    Parade parade;
    // Scaled about its origin, as the match's pitch layer is drawn from the bottom left.
    parade.pitch = engine::Layer::create();
    parade.pitch->setAnchorPoint(engine::Vec2::ZERO);
    scene->addChild(parade.pitch);
    for (const Slot& slot : kSlots) {
        auto figure = std::make_unique<Player>(slot.type, slot.index, slot.side, slot.stripe, slot.stripe);
        const float scale = static_cast<float>(figure->scale);
        parade.pitch->setScale(1.0f / scale);
        const engine::Vec2 foot(kColumnX[slot.column] * scale, kRowFootY[slot.row] * scale);
        figure->body->setPosition(foot);
        figure->setPosition(foot);
        figure->setHitBoxes(foot);
        // Lower on the screen is in front, as on the pitch; shadows behind every body.
        parade.pitch->addChild(figure->body, 1000 - static_cast<int>(foot.y));
        parade.pitch->addChild(figure->shadow, 1);

        if (figure->isTeamPlayer()) {
            const bool first = slot.side == Player::kFirstSide;
            if (first) {
                figure->setFlippedX(true);
            } else {
                figure->body->setColor(skinToneFromSlider(kSecondSkinSlider));
            }
            if (figure->shirt != nullptr) {
                figure->shirt->setColor(first ? kFirstShirt : kSecondShirt);
            }
            if (figure->pants != nullptr) {
                figure->pants->setColor(first ? kFirstTrunks : kSecondTrunks);
            }
            if (figure->positionLabel != nullptr) {
                figure->positionLabel->setColor(first ? kFirstLabel : kSecondLabel);
            }
        }
        parade.figures.push_back(std::move(figure));
    }
    return parade;
}

/// One update of the figures' animation as a screen runs it: the counter, then the pictures.
inline void animateParade(Parade& parade, int counterStep) {
    for (const auto& figure : parade.figures) {
        figure->frameCounter += counterStep;
        figure->updateAnimationFrame();
    }
}

} // namespace figureparade
