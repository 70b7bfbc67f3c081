/*
 * Shared scaffolding for screens. attach records the screen node and the visible area. loadRecord
 * reads the record and amounts that the main bar shows. setupBackground lays drifting tiles under
 * a still picture and keeps them moving through runAfter. buildMainBar places the bar with its two
 * plus buttons and five labels. The other helpers cover sprites and labels that fall back when a
 * file is missing, localised pictures and texts, delayed calls, click sounds, and cleanUp for
 * leaving a screen. attach must come before anything that uses the visible size or screen_, and
 * loadRecord before buildMainBar.
 */
#include "game/screens/ScreenFrame.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/foundation/ActionAnimate.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/UserDefault.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/InAppManager.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/SoundFiles.h"

#include <algorithm>
#include <utility>

namespace {

using engine::Vec2;

constexpr const char* kTilePicture = "ui/mainbg.png";
constexpr const char* kStillBackground = "ui/mainbg2.png";
// The tiles draw at z 1, under the still picture at z 2.
constexpr int kTileZOrder = 1;
constexpr int kStillBackgroundZOrder = 2;

constexpr const char* kBarPicture = "ui/mainbar.png";
constexpr const char* kGoldPlus = "ui/goldplus.png";
constexpr const char* kGoldPlusPressed = "ui/goldplus_push.png";
constexpr const char* kZellPlus = "ui/zellplus.png";
constexpr const char* kZellPlusPressed = "ui/zellplus_push.png";
constexpr const char* kDarkCover = "ui/blackbg.png";
constexpr int kBarChildZOrder = 1;
constexpr float kBarFontSize = 15;
// Places on the bar, in the bar picture's own pixels (the bar is drawn at twice its size).
constexpr Vec2 kGoldPlusAt(456, 0);
constexpr Vec2 kZellPlusAt(592, 0);
constexpr Vec2 kMonthAt(188, 8);
constexpr Vec2 kWinsAt(234, 8);
constexpr Vec2 kLossesAt(300, 8);
constexpr Vec2 kGoldAt(454, 8);
constexpr Vec2 kZellAt(590, 8);
const engine::Color3B kWinsColour(178, 217, 255);
const engine::Color3B kLossesColour(255, 178, 178);

// The saved month index is clamped into 0..kLastMonth before it reaches monthName.
constexpr int kLastMonth = 11;

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}


void playEffect(const char* file) {
    // Effects play only while sound effects are on: no looping, pitch 1, pan 0, gain 1.
    if (GameDataManager::getInstance()->isFxOn()) {
        audio::SimpleAudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}

} // namespace

void ScreenFrame::attach(engine::Node* screen) {
    // screen_ is the node that runs the background's repeating timer. Visible size and origin are
    // cached once, so later layout uses the size as it was at attach time.
    screen_ = screen;
    engine::Director* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
}

engine::Vec2 ScreenFrame::centre() const {
    // Half the visible size on each axis: 480×320 gives (240, 160).
    return Vec2(visibleSize_.width / 2, visibleSize_.height / 2);
}

void ScreenFrame::loadRecord() {
    GameDataManager* data = GameDataManager::getInstance();
    // Wins and losses are read straight from the store, while gold and zell come from
    // GameDataManager.
    record_.wins = store()->getIntegerForKey(SaveKeys::kWin.name());
    record_.losses = store()->getIntegerForKey(SaveKeys::kLose.name());
    record_.gold = data->getGold();
    record_.zell = data->getZell();
    const int month = std::clamp(store()->getIntegerForKey(SaveKeys::kDate.name()), 0, kLastMonth);
    record_.monthText = GameContent::monthName(month);
    // These texts are built only once here; showAmounts later refreshes just the gold and zell
    // labels.
    record_.winsText = engine::StringUtils::format("Win: %d", record_.wins);
    record_.lossesText = engine::StringUtils::format("Lose: %d", record_.losses);
    record_.goldText = engine::StringUtils::format("%d", record_.gold);
    record_.zellText = engine::StringUtils::format("%d", record_.zell);
}

engine::Vec2 ScreenFrame::tileHome(int tile) const {
    // A tile sits (tile % 2) widths right of the centre and (tile / 2) heights above it: tile 3 is
    // one width right and one height up.
    return Vec2(visibleSize_.width / 2 + static_cast<float>(tile % 2) * tileSize_.width,
                visibleSize_.height / 2 + static_cast<float>(tile / 2) * tileSize_.height);
}

void ScreenFrame::setupBackground(engine::Node* layer) {
    for (int tile = 0; tile < static_cast<int>(tiles_.size()); ++tile) {
        tiles_[tile] = sprite(kTilePicture);
        tiles_[tile]->setScale(kPictureScale);
        layer->addChild(tiles_[tile], kTileZOrder);
    }
    // The drift is measured in the picture's own size, although it is drawn at twice that.
    tileSize_ = tiles_[0]->getContentSize();
    engine::Sprite* still = sprite(kStillBackground);
    still->setScale(kPictureScale);
    still->setPosition(centre());
    layer->addChild(still, kStillBackgroundZOrder);
    scrollBackground();
}

void ScreenFrame::scrollBackground() {
    // Each round puts every tile back at its home and runs a clone of one MoveBy on it, because a
    // single action object cannot run on several nodes. runAfter then schedules the next round, so
    // the drift repeats and snaps back for as long as screen_ runs actions.
    auto* drift = engine::MoveBy::create(kScrollSeconds, Vec2(kScrollDrift, kScrollDrift));
    for (int tile = 0; tile < static_cast<int>(tiles_.size()); ++tile) {
        tiles_[tile]->setPosition(tileHome(tile));
        tiles_[tile]->runAction(drift->clone());
    }
    runAfter(screen_, kScrollSeconds, [this] { scrollBackground(); });
}

void ScreenFrame::buildMainBar(engine::Node* parent, int z, std::function<void()> onGoldPlus,
                               std::function<void()> onZellPlus) {
    // The bar is anchored at its bottom-left corner, kMainBarDrop below the top of the visible
    // area.
    bar_.picture = placed(sprite(kBarPicture), Vec2::ZERO, Vec2(0, visibleSize_.height - kMainBarDrop));
    parent->addChild(bar_.picture, z);

    // The callbacks are moved into lambdas that ignore the sender and just call them.
    bar_.goldPlus = engine::MenuItemImage::create(kGoldPlus, kGoldPlusPressed,
                                                  [call = std::move(onGoldPlus)](engine::Ref*) { call(); });
    bar_.zellPlus = engine::MenuItemImage::create(kZellPlus, kZellPlusPressed,
                                                  [call = std::move(onZellPlus)](engine::Ref*) { call(); });
    placed(bar_.goldPlus, Vec2::ZERO, kGoldPlusAt, 1);
    placed(bar_.zellPlus, Vec2::ZERO, kZellPlusAt, 1);
    bar_.menu = engine::Menu::create(bar_.goldPlus, bar_.zellPlus, nullptr);
    // With the menu at zero inside the bar picture, the items' positions are in the bar picture's
    // own pixels.
    bar_.menu->setPosition(Vec2::ZERO);
    bar_.picture->addChild(bar_.menu, kBarChildZOrder);

    // addLabel makes a label in the bar font, places and tints it, adds it to the bar and returns
    // it.
    const auto addLabel = [this](const std::string& text, const Vec2& anchor, const Vec2& position,
                                 const engine::Color3B& colour) {
        engine::Label* shown = placed(label(text, kBarFontSize), anchor, position, 1);
        shown->setColor(colour);
        bar_.picture->addChild(shown, kBarChildZOrder);
        return shown;
    };
    bar_.month = addLabel(record_.monthText, Vec2::ZERO, kMonthAt, engine::Color3B::WHITE);
    bar_.wins = addLabel(record_.winsText, Vec2::ZERO, kWinsAt, kWinsColour);
    bar_.losses = addLabel(record_.lossesText, Vec2::ZERO, kLossesAt, kLossesColour);
    // Gold and zell are anchored at their right edge, so longer numbers grow leftwards from
    // kGoldAt and kZellAt.
    bar_.gold = addLabel(record_.goldText, Vec2(1, 0), kGoldAt, engine::Color3B::WHITE);
    bar_.zell = addLabel(record_.zellText, Vec2(1, 0), kZellAt, engine::Color3B::WHITE);
}

void ScreenFrame::showAmounts() {
    // Does nothing until buildMainBar has made the labels. Checking gold is enough, since both
    // labels are made in the same call.
    if (bar_.gold == nullptr) {
        return;
    }
    GameDataManager* data = GameDataManager::getInstance();
    bar_.gold->setString(engine::StringUtils::format("%d", data->getGold()));
    bar_.zell->setString(engine::StringUtils::format("%d", data->getZell()));
}

engine::Sprite* ScreenFrame::openPopupTable(engine::Node* layer, const std::string& tablePicture,
                                            bool darkCover) const {
    // The cover is added first, so the table added after it at the same z 0 draws on top.
    if (darkCover) {
        layer->addChild(placed(sprite(kDarkCover), Vec2(0.5f, 0.5f), centre()), 0);
    }
    engine::Sprite* table = placed(sprite(tablePicture), Vec2(0.5f, 0.5f), centre());
    layer->addChild(table, 0);
    return table;
}

bool ScreenFrame::closeShopIfOpen() {
    InAppManager* shop = InAppManager::getInstance();
    // A closed flag other than 0 means nothing is open and gives false; otherwise the shop is
    // closed and true reports that it was open.
    if (shop->getClosedFlag() != 0) {
        return false;
    }
    shop->closeShop();
    return true;
}

void ScreenFrame::runAfter(engine::Node* node, float seconds, std::function<void()> call) {
    // The call runs as an action on node, so stopping node's actions cancels it.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                             engine::CallFunc::create(std::move(call)), nullptr));
}

void ScreenFrame::cleanUp(engine::Node* screen) {
    engine::Director* director = engine::Director::getInstance();
    // Clears cached data and every texture, then stops the screen's timers and actions before
    // removing its children, so no pending runAfter runs on removed nodes.
    director->purgeCachedData();
    director->getTextureCache()->removeAllTextures();
    screen->unscheduleAllCallbacks();
    screen->stopAllActions();
    screen->removeAllChildrenWithCleanup(true);
}

void ScreenFrame::playClick() {
    playEffect(SoundFiles::kButton1);
}

void ScreenFrame::playRefusal() {
    playEffect(SoundFiles::kButton2);
}

std::string ScreenFrame::localizedPath(const std::string& picture) {
    return GameDataManager::getInstance()->getLocalizedPath(picture);
}

const char* ScreenFrame::localizedText(const char* korean, const char* japanese, const char* english) {
    // Any language index other than Korean or Japanese gets the English text.
    switch (GameDataManager::getInstance()->getLanguageIndex()) {
    case kLanguageKorean:
        return korean;
    case kLanguageJapanese:
        return japanese;
    default:
        return english;
    }
}

engine::Sprite* ScreenFrame::sprite(const std::string& picture) {
    if (engine::Sprite* made = engine::Sprite::create(picture)) {
        return made;
    }
    // The texture cache has named the file; an empty sprite keeps the screen whole.
    return engine::Sprite::create();
}

engine::Sprite* ScreenFrame::localizedSprite(const std::string& picture) {
    // The sprite is built from the base picture and switched to the localised path only when that
    // path differs, so a language without its own picture keeps the base one.
    engine::Sprite* made = sprite(picture);
    const std::string localized = localizedPath(picture);
    if (localized != picture) {
        made->setTexture(localized);
    }
    return made;
}

engine::MenuItemSprite* ScreenFrame::localizedSpriteButton(const std::string& normal, const std::string& pressed,
                                                           const engine::MenuItemCallback& callback) {
    return engine::MenuItemSprite::create(localizedSprite(normal), localizedSprite(pressed), callback);
}

engine::MenuItemImage* ScreenFrame::localizedImageButton(const std::string& normal, const std::string& pressed,
                                                         const engine::MenuItemCallback& callback,
                                                         const std::string& disabled) {
    // An empty disabled path stays empty and is not localised.
    return engine::MenuItemImage::create(localizedPath(normal), localizedPath(pressed),
                                         disabled.empty() ? disabled : localizedPath(disabled), callback);
}

engine::Label* ScreenFrame::label(const std::string& text, float fontSize, engine::TextHAlignment alignment) {
    // Size::ZERO lets the label size itself to its text.
    if (engine::Label* made = engine::Label::createWithTTF(text, GameDataManager::getInstance()->getFontFile(), fontSize,
                                                           engine::Size::ZERO, alignment)) {
        return made;
    }
    // Without the font file the text still shows, in the system font.
    engine::Label* fallback = engine::Label::create();
    fallback->setString(text);
    fallback->setSystemFontSize(fontSize);
    return fallback;
}

engine::Animate* ScreenFrame::pictureCycle(const std::vector<std::string>& pictures, float secondsEach) {
    engine::Animation* animation = engine::Animation::create();
    // Each file becomes one frame shown for secondsEach; an empty list gives an animation with no
    // frames.
    for (const std::string& picture : pictures) {
        animation->addSpriteFrameWithFile(picture);
    }
    animation->setDelayPerUnit(secondsEach);
    return engine::Animate::create(animation);
}

void ScreenFrame::placeNode(engine::Node* node, const engine::Vec2& anchor, const engine::Vec2& position, float scale) {
    // Sets the anchor, the position and a uniform scale on the node.
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScale(scale);
}
