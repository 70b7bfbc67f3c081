/*
 * Shows a single achievement banner over the running scene and finds it again by its tag. show
 * replaces any banner already up and builds a centred strip with a heading and the title. The
 * banner then removes itself after kShownSeconds. getShown looks the banner up in whichever scene
 * is running.
 */
#include "game/shell/AchievementBanner.h"

#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/shell/ScreenParts.h"

#include <limits>

namespace {
// Design points: the strip's size and how far its top is from the screen's.
const engine::Size kStripSize(720, 84);
constexpr float kTopGap = 16.0f;
constexpr int kHeadingFontSize = 22;
constexpr int kTitleFontSize = 30;
const engine::Color3B kStripColour(22, 28, 44);
constexpr std::uint8_t kStripOpacity = 230;
const engine::Color3B kHeadingColour(250, 214, 90);
} // namespace

void AchievementBanner::show(const std::string& title) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    engine::Node* banner = engine::Layer::create();
    if (scene == nullptr || banner == nullptr) {
        engine::log("Game Center: achievement completed: %s", title.c_str());
        return;
    }
    // Removing the earlier banner first keeps at most one banner under the tag.
    if (engine::Node* earlier = scene->getChildByTag(kTag)) earlier->removeFromParent();
    const engine::Size screen = director->getWinSize();
    banner->setContentSize(kStripSize);
    // The strip is centred across the screen with its top kTopGap below the screen's top; for
    // example, a 1280 by 720 screen puts its corner at 280, 620.
    banner->setPosition(engine::Vec2((screen.width - kStripSize.width) / 2, screen.height - kTopGap - kStripSize.height));
    engine::Label* heading = systemTextLabel("Achievement Completed", kHeadingFontSize, engine::Vec2::ANCHOR_MIDDLE);
    engine::Label* name = systemTextLabel(title, kTitleFontSize, engine::Vec2::ANCHOR_MIDDLE);
    // If a label or the strip cannot be made, the error is logged and nothing is added.
    if (heading == nullptr || name == nullptr ||
        !addSolidRect(banner, engine::Rect(engine::Vec2::ZERO, kStripSize), kStripColour, kStripOpacity)) {
        engine::logError("Game Center: the banner for %s cannot be drawn", title.c_str());
        return;
    }
    heading->setColor(kHeadingColour);
    heading->setPosition(engine::Vec2(kStripSize.width / 2, kStripSize.height * 0.72f));
    name->setPosition(engine::Vec2(kStripSize.width / 2, kStripSize.height * 0.32f));
    banner->addChild(heading);
    banner->addChild(name);
    // The largest z keeps the banner above all other children of the scene.
    scene->addChild(banner, std::numeric_limits<int>::max(), kTag);
    // RemoveSelf ends the banner after the delay, with no other call needed.
    banner->runAction(engine::Sequence::create(engine::DelayTime::create(kShownSeconds),
                                               engine::RemoveSelf::create(true)));
}

engine::Node* AchievementBanner::getShown() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr ? scene->getChildByTag(kTag) : nullptr;
}
