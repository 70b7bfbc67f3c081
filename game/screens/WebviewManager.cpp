/*
 * Builds and drives the title's what's-new web pop-up and the more-games reward icon. showWhatsNew
 * must run before openWhatsNew or closeWhatsNew, since they use the web view, bar and menu
 * pointers it sets. checkMoreGameReward updates the reward timer in the save and places the icon.
 * openWhatsNew shows the page and calls grantMoreGameReward, which pays through a fresh
 * PersistentSaveStore and clears rewardDue.
 */
#include "game/screens/WebviewManager.h"

#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Director.h"
#include "engine/platform/PlatformFolders.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/WebView.h"
#include "game/screens/RewardTimer.h"
#include "game/screens/SaveStore.h"
#include "game/screens/ScreenFrame.h"
#include "host/clock/WallClock.h"
#include "host/services/StoreFile.h"
#include "host/services/WebServerSettings.h"

namespace {

using engine::Vec2;

constexpr const char* kBarPicture = "webview/blackbar.png";
constexpr const char* kClosePicture = "webview/button_x.png";
constexpr const char* kClosePressedPicture = "webview/button_x_pushed.png";
constexpr const char* kRewardPicture = "ui/moregame_reward.png";

// The icon's bob: up and back down, a quarter of a second each way.
constexpr float kBobSeconds = 0.25f;
constexpr float kBobHeight = 10.0f;

} // namespace

WebviewManager* WebviewManager::getInstance() {
    static WebviewManager* instance = new WebviewManager();
    return instance;
}

// The visible size is read only once here, so every later build uses this size.
WebviewManager::WebviewManager() : visibleSize(engine::Director::getInstance()->getVisibleSize()) {}

std::string WebviewManager::pageAddress() {
    const std::string settings = host::joinPath(engine::dataFolder(), host::kWebServerSettingsFileName);
    return host::readWebServerAddress(settings) + kPagePath;
}

void WebviewManager::showWhatsNew(engine::Node* parent, int /*z*/) {
    // Each build overwrites the node pointers; nodes from an earlier build stay in their own
    // title's tree.
    this->parent = parent;
    address_ = pageAddress();
    const float w = visibleSize.width;
    const float h = visibleSize.height;

    topBar = ScreenFrame::placed(ScreenFrame::sprite(kBarPicture), Vec2(0, 1), Vec2(0, h), 1.0f);
    const float barWidth = topBar->getContentSize().width;
    // Stretches the bar to the screen width; for example, a 320-point picture on a 960-point
    // screen gets scale 3. A zero-width picture is left unscaled rather than dividing by zero.
    topBar->setScaleX(barWidth > 0 ? w / barWidth : 1.0f);
    parent->addChild(topBar, kPopupZOrder);

    closeButton = ScreenFrame::placed(engine::MenuItemImage::create(kClosePicture, kClosePressedPicture,
                                                                    [this](engine::Ref*) { closeWhatsNew(); }),
                                      Vec2(1, 1), Vec2(w, h), 1.0f);
    closeMenu = engine::Menu::create(closeButton, nullptr);
    closeMenu->setPosition(Vec2::ZERO);
    parent->addChild(closeMenu, kPopupZOrder);

    webView = engine::experimental::ui::WebView::create();
    webView->setPosition(Vec2::ZERO);
    // The page fills the screen below the close button's height, starting from the bottom-left
    // corner.
    webView->setContentSize(engine::Size(w, h - closeButton->getContentSize().height));
    webView->setAnchorPoint(Vec2::ZERO);
    webView->loadURL(address_);
    webView->setScalesPageToFit(true);
    parent->addChild(webView, kPopupZOrder);

    // Loaded hidden, so the page is ready by the time the player opens it.
    setPopupVisible(false);
    pageClosed = 1;
    pageOpen = false;
}

void WebviewManager::checkMoreGameReward(engine::Node* parent, const engine::Vec2& position, int z) {
    this->parent = parent;
    PersistentSaveStore save;
    const RewardTimerCheck check = checkMoreGamesReward(save, host::nowSeconds());
    // The timer's writes go to the save before the result is used, whether or not a reward is due.
    check.writes.applyTo(save);
    rewardDue = check.due;
    // Cleared first, so an icon from an earlier title is never removed from this one.
    rewardIcon = nullptr;
    if (!rewardDue) {
        return;
    }
    rewardIcon = ScreenFrame::placed(ScreenFrame::sprite(kRewardPicture), Vec2(0.5f, 0), position);
    if (engine::Texture2D* texture = rewardIcon->getTexture()) {
        texture->setAliasTexParameters();
    }
    parent->addChild(rewardIcon, z);
    // The two moves cancel out, so the icon bobs 10 points above its place forever without
    // drifting.
    rewardIcon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kBobSeconds, Vec2(0, kBobHeight)),
                                 engine::MoveBy::create(kBobSeconds, Vec2(0, -kBobHeight)), nullptr)));
}

void WebviewManager::openWhatsNew() {
    pageOpen = true;
    webView->reload();
    setPopupVisible(true);
    pageClosed = 0;
    // Paying here means only an actual opening of the page collects the reward.
    grantMoreGameReward();
}

void WebviewManager::grantMoreGameReward() {
    if (!rewardDue) {
        return;
    }
    if (rewardIcon != nullptr) {
        parent->removeChild(rewardIcon, true);
        rewardIcon = nullptr;
    }
    PersistentSaveStore save;
    collectMoreGamesReward(save, host::nowSeconds()).applyTo(save);
    // Cleared after paying, so a second opening pays nothing until a new check finds the reward
    // due.
    rewardDue = false;
}

void WebviewManager::closeWhatsNew() {
    // Without this guard, a close while hidden would reload the page for nothing.
    if (!pageOpen) {
        return;
    }
    // Wherever the player went inside the page, the next opening starts from it again.
    webView->loadURL(address_);
    setPopupVisible(false);
    pageClosed = 1;
    pageOpen = false;
}

void WebviewManager::setPopupVisible(bool visible) {
    webView->setVisible(visible);
    topBar->setVisible(visible);
    closeMenu->setVisible(visible);
}
