// The picture clock: which pictures a figure shows for its state at the current frame counter,
// and where the hair, trophy and stamina gauge sit on them.

#include "game/match/Player.h"

#include "engine/rendering/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "game/match/PlayerRules.h"

#include <optional>

namespace {

// The picture windows: a picture every this many counts of F, F & ~3 landing on a multiple.
constexpr int kPictureSpacing = 12;
constexpr int kLosePictureSpacing = 24;
// The looping states show a picture on the updates where T mod this is 0 or 1.
constexpr int kLoopTicks = 6;
constexpr float kLyingHairDegrees = 90.0f; // the last losing picture lies on the ground

/// The picture number of a looping pose at frame counter F: a new one every 12 counts.
int loopPicture(CharSheet sheet, CharPose pose, int frameCounter) {
    return frameCounter / kPictureSpacing % CharTextureManager::pictureCount(sheet, pose) + 1;
}

/// Whether T mod `modulus` is 0 or 1: a picture shows on two updates at the normal step.
bool onLoopTick(int t, int modulus) {
    return clockRemainder(t, modulus) <= 1;
}

/// How many pictures the team figure has of the pose.
int teamPictures(CharPose pose) {
    return CharTextureManager::pictureCount(CharSheet::BODY, pose);
}

/// Swaps a sprite's texture, keeping its rectangle, in nearest filtering.
void swapTexture(engine::Sprite* sprite, engine::Texture2D* texture) {
    if (sprite == nullptr || texture == nullptr) {
        return;
    }
    texture->setAliasTexParameters();
    sprite->setTexture(texture);
}

} // namespace

void Player::updateAnimationFrame() {
    const int f = frameCounter;
    const int t = f / 2;
    const CharSheet sheet = bodySheet().value_or(CharSheet::BODY);
    switch (state) {
    case PlayerState::HOLDING_THROW_IN:
        if (bodySheet() != CharSheet::BODY) {
            break; // only team players take throw-ins
        }
        if (windowPicture(f, kPictureSpacing, 1) == 1) {
            showTeamPicture(CharPose::DRAWING, 1);
        }
        // The hair and gauge are placed at every call, and the hair keeps its rotation.
        placeHair(CharPose::DRAWING, 1);
        placeGauge(false);
        break;
    case PlayerState::READY:
        if (onLoopTick(t, kLoopTicks)) {
            showPicture(CharPose::IDLE, loopPicture(sheet, CharPose::IDLE, f));
        }
        break;
    case PlayerState::RUNNING:
        runFrameTicks = ticksFromSeconds(runFrameTime);
        // The number follows the common clock; runFrameTicks only picks the updates that show it.
        if (onLoopTick(t, runFrameTicks)) {
            showPicture(CharPose::RUN, loopPicture(sheet, CharPose::RUN, f));
        }
        break;
    case PlayerState::KICKING:
        if (const int picture = windowPicture(f, kPictureSpacing, teamPictures(CharPose::KICK))) {
            showPicture(CharPose::KICK, picture);
        }
        break;
    case PlayerState::KNOCKED_DOWN: {
        const int thirdTicks = ticksFromSeconds(knockDuration);
        for (int picture = 1; picture <= teamPictures(CharPose::HIT); ++picture) {
            if (t == picture * thirdTicks || t == picture * thirdTicks + 1) {
                showPicture(CharPose::HIT, picture);
                break;
            }
        }
        break;
    }
    case PlayerState::GETTING_UP:
        if (const int picture = windowPicture(f, kPictureSpacing, teamPictures(CharPose::STANDING))) {
            showPicture(CharPose::STANDING, picture);
        }
        break;
    case PlayerState::THROWING_IN:
        // Drawing 1 is the hold before the throw.
        if (const int picture = windowPicture(f, kPictureSpacing, teamPictures(CharPose::DRAWING) - 1)) {
            showPicture(CharPose::DRAWING, picture + 1);
        }
        break;
    case PlayerState::CELEBRATING:
        if (onLoopTick(t, kLoopTicks)) {
            const int picture = loopPicture(CharSheet::BODY, CharPose::CEREMONY, f);
            showPicture(CharPose::CEREMONY, picture);
            if (trophy != nullptr && bodySheet() == CharSheet::BODY) {
                trophy->setPosition(trophyOffsets.at(picture, layersFlipped()));
            }
        }
        break;
    case PlayerState::LOSING:
        if (const int picture = windowPicture(f, kLosePictureSpacing, teamPictures(CharPose::LOSE))) {
            showPicture(CharPose::LOSE, picture);
            if (picture == teamPictures(CharPose::LOSE) && hair != nullptr) {
                hair->setRotation(layersFlipped() ? kLyingHairDegrees : -kLyingHairDegrees);
            }
        }
        break;
    case PlayerState::STUNNED:
        showPicture(CharPose::HIT, teamPictures(CharPose::HIT));
        break;
    default:
        break;
    }
}

std::optional<CharSheet> Player::bodySheet() const {
    switch (type) {
    case PlayerType::REFEREE: return CharSheet::REFEREE;
    case PlayerType::DRUNKARD: return CharSheet::DRUNKARD;
    case PlayerType::CYCLIST: return CharSheet::CYCLIST;
    case PlayerType::DOG: return CharSheet::DOG;
    case PlayerType::WASTEBASKET: return std::nullopt;
    default: return CharSheet::BODY;
    }
}

void Player::showPicture(CharPose pose, int picture) {
    const std::optional<CharSheet> sheet = bodySheet();
    if (sheet == CharSheet::BODY) {
        showTeamPicture(pose, picture);
        if (hair != nullptr) {
            hair->setRotation(0);
        }
        placeHair(pose, picture);
        placeGauge(pose == CharPose::HIT || pose == CharPose::STANDING);
    } else if (sheet && CharTextureManager::pictureCount(*sheet, pose) >= picture) {
        // The referee and intruders change only body and shadow, in the poses they have.
        engine::Texture2D* texture = textureCache->getTexture(*sheet, pose, picture);
        swapTexture(body, texture);
        swapTexture(shadow, texture);
    }
}

void Player::showTeamPicture(CharPose pose, int picture) {
    engine::Texture2D* bodyTexture = textureCache->getTexture(CharSheet::BODY, pose, picture);
    swapTexture(body, bodyTexture);
    swapTexture(shadow, bodyTexture);
    swapTexture(shirt, textureCache->getTexture(CharTextureManager::shirtSheet(shirtStripe), pose, picture));
    swapTexture(pants, textureCache->getTexture(CharTextureManager::pantsSheet(pantsStripe), pose, picture));
}

void Player::placeHair(CharPose pose, int picture) {
    if (hair == nullptr) {
        return;
    }
    const bool flipped = layersFlipped();
    engine::Vec2 offset;
    switch (pose) {
    case CharPose::IDLE: offset = idleHairOffsets.at(picture, flipped); break;
    case CharPose::RUN:
    case CharPose::CEREMONY: offset = runHairOffsets.at(picture, flipped); break;
    case CharPose::DRAWING: offset = throwHairOffsets.at(picture, flipped); break;
    case CharPose::HIT: offset = hitHairOffsets.at(picture, flipped); break;
    case CharPose::KICK: offset = kickHairOffsets.at(picture, flipped); break;
    case CharPose::LOSE: offset = loseHairOffsets.at(picture, flipped); break;
    case CharPose::STANDING: offset = standHairOffsets.at(picture, flipped); break;
    }
    hair->setPosition(offset);
}

void Player::placeGauge(bool lying) {
    if (gaugeFrame != nullptr) {
        gaugeFrame->setPosition(gaugeOffsets.at(lying ? 2 : 1, layersFlipped()));
    }
}

bool Player::layersFlipped() const {
    // The layers follow setFlippedX together; the hair is the one the tables are read by.
    return hair != nullptr ? hair->isFlippedX() : body->isFlippedX();
}
