// The figure's life cycle and placement: construction, release, flip, hit boxes.

#include "game/match/Player.h"

#include "engine/foundation/Log.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/PvpExchange.h"
#include "game/shell/SaveKeys.h"

namespace {

/// A stripe value as given, when it is 0 or 1. The creator passes saved values ("Stripe1",
/// "PVPStripe2", ...) that an edited or restored save can leave at anything, and the cache has
/// only two variants.
int checkedStripe(int stripe, const char* layer) {
    if (stripe == 0 || stripe == 1) {
        return stripe;
    }
    engine::logError("Player: %s stripe value %d is neither 0 nor 1; the figure wears the plain one", layer, stripe);
    return 0;
}

// Hit boxes, in units of the figure's scale.
constexpr float kBoxLift = 6.0f;           // every body box starts this far above the feet
constexpr float kFieldBoxSide = 8.0f;
constexpr float kKeeperBoxWidth = 12.0f;
constexpr float kKeeperBoxHeight = 12.0f;
constexpr float kKeeperPlacedBoxHeight = 16.0f; // after setPosition
constexpr float kCatchBoxLift = 20.0f;
constexpr float kCatchBoxWidth = 6.0f;
constexpr float kCatchBoxHeight = 20.0f;

// The shadow is placed a body picture's height below the feet and this much higher: at the feet
// themselves for the 42-point-high figure pictures.
constexpr float kShadowLift = 42.0f;

} // namespace

Player::Player(PlayerType playerType, int playerIndex, int playerSide, int shirtVariant, int pantsVariant)
    : textureCache(CharTextureManager::getInstance()),
      dataManager(GameDataManager::getInstance()),
      pvpExchange(PvpExchange::getInstance()),
      side(playerSide),
      type(playerType),
      shirtStripe(checkedStripe(shirtVariant, "shirt")),
      pantsStripe(checkedStripe(pantsVariant, "trunks")),
      index(playerIndex) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    selectType = static_cast<MatchMode>(store->getIntegerForKey(SaveKeys::kSelectType.name()));
    team1pType = store->getIntegerForKey(SaveKeys::k1pType.name());
    team2pType = store->getIntegerForKey(SaveKeys::k2pType.name());
    setupByType();
}

Player::~Player() {
    for (engine::Sprite* sprite : {body, shadow}) {
        sprite->stopAllActions();
        sprite->release();
    }
}

void Player::setFlippedX(bool flipped) {
    body->setFlippedX(flipped);
    shadow->setFlippedX(flipped);
    if (!isTeamPlayer()) {
        return;
    }
    for (engine::Sprite* layer : {shirt, pants, hair}) {
        if (layer != nullptr) {
            layer->setFlippedX(flipped);
        }
    }
}

void Player::setFacing(int newFacing) {
    facing = newFacing;
}

void Player::setHitBoxes(const engine::Vec2& foot) {
    const float s = static_cast<float>(scale);
    if (isGoalkeeper()) {
        bodyBox = engine::Rect(foot.x - kKeeperBoxWidth / 2 * s, foot.y + kBoxLift * s, kKeeperBoxWidth * s,
                               kKeeperBoxHeight * s);
        catchBox = engine::Rect(foot.x - kCatchBoxWidth / 2 * s, foot.y + kCatchBoxLift * s, kCatchBoxWidth * s,
                                kCatchBoxHeight * s);
    } else {
        bodyBox = engine::Rect(foot.x - kFieldBoxSide / 2 * s, foot.y + kBoxLift * s, kFieldBoxSide * s,
                               kFieldBoxSide * s);
    }
}

engine::Vec2 Player::feetAnchor(const engine::Size& picture) {
    return engine::Vec2(0.5f, picture.height > 0 ? kFootMargin / picture.height : 0.0f);
}

float Player::heightAboveFeet() const { return body->getContentSize().height - kFootMargin; }

void Player::setPosition(const engine::Vec2& foot) {
    shadow->setPosition(foot.x, foot.y - body->getContentSize().height + kShadowLift);
    shadow->setTexture(body->getTexture());
    setHitBoxes(foot);
    if (isGoalkeeper()) {
        bodyBox.size.height = kKeeperPlacedBoxHeight * static_cast<float>(scale);
    }
}
