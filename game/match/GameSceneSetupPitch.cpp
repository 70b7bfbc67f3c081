// The world's fixed pieces: a stadium drawn at random with its weather, the two goals, the goal-line
// markers, the pitch's rectangles, and the ball with its shadow and the camera target.

#include "game/match/GameScene.h"

#include "engine/foundation/ActionAnimate.h"
#include "engine/foundation/ActionFollow.h"
#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/match/GameSceneNodes.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaveKeys.h"

namespace {

constexpr int kFirstStadium = 1;
constexpr int kLastStadium = 8;
/// Stadiums past this one are the night grounds, with the "n" goal pictures.
constexpr int kLastDayStadium = 4;

/// One goal picture: its number in "test/goalpost%d.png", where it stands (pitch units, the
/// picture's anchor for the right goal; the left goal is mirrored) and whether it lies flat under
/// everything at depth 1 instead of taking its place's depth.
struct GoalPiece {
    int picture;
    float x;
    float y;
    bool floor;
    engine::Sprite* GameScene::PitchRecord::Goal::*slot;
};

using Goal = GameScene::PitchRecord::Goal;
// In the order they are made; the floor's depth keeps it under the ball and the figures.
constexpr GoalPiece kRightGoal[] = {
    {1, 1512, 448, false, &Goal::net},
    {4, 1512, 537, false, &Goal::upperPost},
    {2, 1512, 404, false, &Goal::lowerPost},
    {3, 1512, 404, true, &Goal::floor},
};
constexpr GoalPiece kLeftGoal[] = {
    {1, 108, 448, false, &Goal::net},
    {2, 108, 404, false, &Goal::lowerPost},
    {4, 108, 537, false, &Goal::upperPost},
    {3, 108, 404, true, &Goal::floor},
};
constexpr int kFloorDepth = 1;

// The goal-line markers: an animated line drawn in front of each goal in slow motion.
constexpr const char* kGoalLineFrames[] = {"ui/goalline1.png", "ui/goalline2.png", "ui/goalline3.png",
                                           "ui/goalline4.png"};
constexpr float kGoalLineFrameSeconds = 0.1f;
const engine::Vec2 kLeftGoalLine(59, 407);
const engine::Vec2 kRightGoalLine(1561, 407);
constexpr int kGoalLineDepth = 0;

// The ball is drawn just in front of whatever stands where it lies; its shadow under everything
// but the goals' floors, the camera target over the shadow.
constexpr int kBallDepthLead = 2;
constexpr int kShadowDepth = 1;
constexpr int kCameraTargetDepth = 3;

} // namespace

void GameScene::setupStadium() {
    const float s = screen.pitchScale;
    pitch.stadium = engine::randomInt(kFirstStadium, kLastStadium);
    // The ceremony after a league match shows the same ground.
    engine::UserDefault::getInstance()->setIntegerForKey(SaveKeys::kBgType.name(), pitch.stadium);
    weather.kind = drawWeather(screen.dataManager->isEffectOn(), pitch.stadium, drawShared);

    pitch.stadiumSprite = pixelPicture(engine::StringUtils::format("test/stadium%d.png", pitch.stadium));
    pitch.stadiumSprite->setAnchorPoint(engine::Vec2::ZERO);
    pitch.stadiumSprite->setScale(s);
    pitch.stadiumSprite->setPosition(0, 0);
    screen.pitchLayer->addChild(pitch.stadiumSprite, 0);
    pitch.size = pitch.stadiumSprite->getContentSize();
    if (pitch.size.width <= 0 || pitch.size.height <= 0) {
        // Every place on the pitch is measured against the picture's size.
        pitch.size = engine::Size(GameContent::kPitchWidth, GameContent::kPitchHeight);
    }

    createGoal(pitch.rightGoal, false);
    createGoal(pitch.leftGoal, true);
    createGoalLineMarkers();
    pitch.zones = pitchZones(s, pitch.size);
}

void GameScene::createGoal(PitchRecord::Goal& goal, bool left) {
    const float s = screen.pitchScale;
    const bool night = pitch.stadium > kLastDayStadium;
    for (const GoalPiece& piece : left ? kLeftGoal : kRightGoal) {
        engine::Sprite* sprite =
            pixelPicture(engine::StringUtils::format(night ? "test/goalpost%dn.png" : "test/goalpost%d.png", piece.picture));
        sprite->setScale(s);
        sprite->setAnchorPoint(engine::Vec2(left ? 1.0f : 0.0f, 0.0f));
        sprite->setFlippedX(left);
        sprite->setPosition(piece.x * s, piece.y * s);
        const int depth = piece.floor ? kFloorDepth : pitchDepth(sprite->getPositionY(), pitch.size.height, s);
        screen.pitchLayer->addChild(sprite, depth);
        goal.*piece.slot = sprite;
    }
}

void GameScene::createGoalLineMarkers() {
    const float s = screen.pitchScale;
    const engine::Vec2 places[2] = {kLeftGoalLine, kRightGoalLine};
    for (int side = 0; side < 2; ++side) {
        const bool right = side == 1;
        engine::Sprite* marker = pixelPicture(kGoalLineFrames[0]);
        marker->setScale(s);
        marker->setOpacity(0);
        marker->setFlippedX(right);
        marker->setAnchorPoint(engine::Vec2(right ? 1.0f : 0.0f, 0.0f));
        marker->setPosition(places[side].x * s, places[side].y * s);
        screen.pitchLayer->addChild(marker, kGoalLineDepth);

        engine::Animation* animation = engine::Animation::create();
        for (const char* frame : kGoalLineFrames) {
            animation->addSpriteFrameWithFile(frame);
        }
        animation->setDelayPerUnit(kGoalLineFrameSeconds);
        marker->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        pitch.goalLineMarkers[side] = marker;
    }
}

void GameScene::setupBall() {
    const float s = screen.pitchScale;
    const engine::Vec2 centre(pitch.size.width * s / 2, pitch.size.height * s / 2);

    ball.ball = pixelPicture(engine::StringUtils::format("test/ball%d_s1.png", ball.kind + 1));
    ball.ball->setPosition(centre);
    ball.ball->setScale(s);
    screen.pitchLayer->addChild(ball.ball, pitchDepth(centre.y, pitch.size.height, s) + kBallDepthLead);

    // The shadow's position is the ball's spot on the ground; a ball at rest stands on it.
    ball.shadow = screenPicture(engine::StringUtils::format("test/shadow%d.png", ball.kind + 1));
    ball.shadow->setPosition(centre.x, centre.y - ball.ball->getContentSize().height * s / 2);
    ball.shadow->setScale(s);
    screen.pitchLayer->addChild(ball.shadow, kShadowDepth);

    ball.cameraTarget = screenPicture("test/ball.png");
    ball.cameraTarget->setPosition(centre);
    ball.cameraTarget->setOpacity(0);
    screen.pitchLayer->addChild(ball.cameraTarget, kCameraTargetDepth);
    followNode(ball.cameraTarget);
}

void GameScene::followNode(engine::Node* node) {
    if (pitch.followed == node) {
        return;
    }
    const float s = screen.pitchScale;
    // The follow is the pitch layer's only action: the one of the node followed before goes.
    screen.pitchLayer->stopAllActions();
    screen.pitchLayer->runAction(
        engine::Follow::create(node, engine::Rect(0, 0, pitch.size.width * s, pitch.size.height * s)));
    pitch.followed = node;
}
