/*
 * Runs the title screen: init stacks four layers, caches the shell singletons, builds the menu or
 * the career-end registration and, on a first visit, the touch guide. One popupState value records
 * what is on top. Every button handler checks it before acting, and closeTopPopup, reached by the
 * back key and by cancel buttons, unwinds one level per call according to it. refreshAmounts keeps
 * rescheduling itself to redraw the currency bar and to watch for a cloud restore.
 */
#include "game/screens/TitleScene.h"

#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/ActionAnimate.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/OpeningScene.h"
#include "game/screens/WebviewManager.h"
#include "game/shell/CloudKeyTable.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "game/shell/InAppManager.h"
#include "game/shell/LogoScene.h"
#include "game/shell/SaveKeys.h"


namespace {

using engine::Vec2;

// Written to "SelectType" when a campaign starts.
constexpr int kCampaignSelectType = 0;
// Values of "EventType": onCampaign writes 0 or 1 before the opening scene, and init treats 2 and
// 4 as the end of a career.
constexpr int kOpeningAgainEvent = 1;
constexpr int kFirstOpeningEvent = 0;
constexpr int kSeasonOverEvent = 2;
constexpr int kAllLeaguesWonEvent = 4;
// Tags that tell onGameCenter which of the two platform views to open.
constexpr int kLeaderboardTag = 1;
constexpr int kAchievementsTag = 2;
constexpr int kLeagueScoreBoard = 0;
constexpr int kZellTab = 2;

// The more-games reward icon, beside the more-games button.
constexpr Vec2 kRewardIconAt(1108, 116);
constexpr int kRewardIconZOrder = 3;

// The touch guide's hand, over the campaign button.
constexpr const char* kGuidePictures[] = {"tutorial/tuto_touch1.png", "tutorial/tuto_touch2.png"};
constexpr float kGuideX = 336;
constexpr float kGuideDrop = -28; // above the centre line
constexpr int kGuideZOrder = 1;

// The quit pop-up, in the table picture's own pixels.
constexpr const char* kPopupTable = "ui/popup_table.png";
constexpr const char* kQuitQuestion = "ui/quit.png";
constexpr Vec2 kQuitQuestionAt(167, 66);
constexpr Vec2 kCancelAt(4, 8);
constexpr Vec2 kOkAt(272, 8);

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

} // namespace

engine::Scene* TitleScene::createScene() {
    return ScreenFrame::sceneOf<TitleScene>();
}

TitleScene* TitleScene::create() {
    return ScreenFrame::createScreen<TitleScene>();
}

bool TitleScene::init() {
    if (!Layer::init()) {
        return false;
    }
    // Needed so onKeyReleased receives the device's back key.
    setKeyboardEnabled(true);
    layerBackground = engine::Layer::create();
    layerMenu = engine::Layer::create();
    layerPopup = engine::Layer::create();
    layerOptions = engine::Layer::create();
    // The popup and options layers share z 2, above the menu at 1 and the background at 0.
    addChild(layerBackground, 0);
    addChild(layerMenu, 1);
    addChild(layerPopup, 2);
    addChild(layerOptions, 2);
    gameData = GameDataManager::getInstance();
    inAppManager = InAppManager::getInstance();
    cloudKeyTable = CloudKeyTable::getInstance();
    webviewManager = WebviewManager::getInstance();
    // The news page and the more-games reward icon are requested on every creation of the screen.
    webviewManager->showWhatsNew(this, WebviewManager::kPopupZOrder);
    webviewManager->checkMoreGameReward(this, kRewardIconAt, kRewardIconZOrder);

    loadRecord();
    // isContinue must be read before showMainMenu, which picks the campaign picture and the retire
    // button's visibility from it.
    isContinue = store()->getBoolForKey(SaveKeys::kIsContinue.name());
    setupBackground();

    eventType = store()->getIntegerForKey(SaveKeys::kEventType.name());
    // A career that has ended opens on the team registration instead of the main menu.
    if (eventType == kAllLeaguesWonEvent || eventType == kSeasonOverEvent) {
        // The career-end road; the main view and its refresh wait for the registration's close.
        popupState = TEAM_REGISTRATION;
        showTeamRegistration();
    } else {
        showMainMenu();
        refreshAmounts();
        popupState = MAIN_VIEW;
    }
    // While the tutorial flag is unset, the touch guide's state replaces whichever state was just
    // set.
    if (!store()->getBoolForKey(SaveKeys::kIsTitleTuto.name())) {
        popupState = TOUCH_GUIDE;
        showTouchGuide();
    }
    return true;
}

void TitleScene::onEnter() {
    Layer::onEnter();
}

void TitleScene::onExit() {
    ScreenFrame::cleanUp(this);
    Layer::onExit();
}

void TitleScene::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
    // Every back key goes through closeTopPopup, which decides by state what to close.
    if (ScreenFrame::isBackKey(keyCode)) {
        closeTopPopup();
    }
}

void TitleScene::loadRecord() {
    frame.loadRecord();
}

void TitleScene::setupBackground() {
    frame.setupBackground(layerBackground);
}

void TitleScene::scrollBackground() {
    frame.scrollBackground();
}

void TitleScene::showMainMenu() {
    // Both plus buttons go through handlers that check acceptsPlusButtons, so the bar can be built
    // before any state is set.
    frame.buildMainBar(layerMenu, 0, [this] { onGoldPlus(); }, [this] { onZellPlus(); });
    // Button rows are placed relative to the visible height: with h 768 the campaign and
    // exhibition buttons sit at y 284 and the retire button at 556.
    const float h = frame.visibleSize().height;
    const auto place = [](engine::MenuItem* item, const Vec2& position) {
        return ScreenFrame::placed(item, Vec2::ZERO, position);
    };
    // A saved career shows "continue", otherwise "new campaign"; both lead to onCampaign, which
    // branches on isContinue again.
    campaignButton = place(isContinue ? ScreenFrame::localizedSpriteButton("ui/b_continuegame.png",
                                                                          "ui/b_continuegame_push.png",
                                                                          [this](engine::Ref*) { onCampaign(); })
                                      : ScreenFrame::localizedSpriteButton("ui/b_newcampaign.png",
                                                                          "ui/b_newcampaign_push.png",
                                                                          [this](engine::Ref*) { onCampaign(); }),
                           Vec2(64, h / 2 - 100));
    exhibitionButton = place(ScreenFrame::localizedSpriteButton("ui/b_exhibition.png", "ui/b_exhibition_push.png",
                                                                [this](engine::Ref*) { onExhibition(); }),
                             Vec2(672, h / 2 - 100));
    // Until a campaign has been started once, the exhibition keeps its picture but takes no touch.
    exhibitionButton->setEnabled(store()->getBoolForKey(SaveKeys::kIsTitleTuto.name()));
    engine::MenuItem* options = place(
        engine::MenuItemImage::create("ui/b_options.png", "ui/b_options_push.png", [this](engine::Ref*) { showOptions(); }),
        Vec2(32, 16));
    leaderboardButton = place(engine::MenuItemImage::create("ui/b_rank2.png", "ui/b_rank2_push.png",
                                                            [this](engine::Ref*) { onGameCenter(kLeaderboardTag); }),
                              Vec2(344, 16));
    achievementsButton =
        place(engine::MenuItemImage::create("ui/b_achievement2.png", "ui/b_achievement2_push.png",
                                            [this](engine::Ref*) { onGameCenter(kAchievementsTag); }),
              Vec2(656, 16));
    engine::MenuItem* moreGames = place(engine::MenuItemImage::create("ui/b_moregame.png", "ui/b_moregame_push.png",
                                                                      [this](engine::Ref*) { onMoreGames(); }),
                                        Vec2(968, 16));
    retireButton = place(ScreenFrame::localizedImageButton("ui/b_retire.png", "ui/b_retire_push.png",
                                                           [this](engine::Ref*) { showRetireConfirm(); }),
                         Vec2(64, h / 2 + 172));
    // Retiring is offered only while a career is in progress.
    retireButton->setVisible(isContinue);
    // The item list is terminated by nullptr.
    mainMenu = engine::Menu::create(campaignButton, exhibitionButton, options, leaderboardButton, achievementsButton,
                                    moreGames, retireButton, nullptr);
    mainMenu->setPosition(Vec2::ZERO);
    layerMenu->addChild(mainMenu, 0);
}

void TitleScene::showTouchGuide() {
    // kGuideDrop is negative, so the hand sits above the centre: with h 768 it is at y 412.
    touchGuide = ScreenFrame::placed(ScreenFrame::sprite(kGuidePictures[0]), Vec2(0.5f, 0.5f),
                                     Vec2(kGuideX, frame.visibleSize().height / 2 - kGuideDrop));
    layerMenu->addChild(touchGuide, kGuideZOrder);
    // The two guide pictures alternate until the guide is removed with the menu layer.
    touchGuide->runAction(engine::RepeatForever::create(ScreenFrame::pictureCycle(
        {kGuidePictures[0], kGuidePictures[1]}, kGuideSecondsPerPicture)));
}

void TitleScene::refreshAmounts() {
    frame.showAmounts();
    // Each call schedules the next one, so the amounts keep refreshing for as long as the scene
    // keeps running it.
    ScreenFrame::runAfter(this, ScreenFrame::kRefreshSeconds, [this] { refreshAmounts(); });
    // A restore has replaced the saved values: start again from the logo so everything rereads them.
    if (cloudKeyTable->getDone() == 1) {
        // The flag is cleared before the restart, so the next title screen does not restart again.
        cloudKeyTable->setDone(0);
        engine::Director::getInstance()->replaceScene(LogoScene::createScene());
    }
}

bool TitleScene::acceptsPlusButtons() const {
    // The page's bar lies over the main bar but takes no touch: a shop opened through it would
    // open unseen under the page.
    const bool pageShowing = webviewManager->pageClosed == 0;
    return (popupState == MAIN_VIEW || popupState == EXHIBITION_MENU) && !pageShowing;
}

void TitleScene::onGoldPlus() {
    if (acceptsPlusButtons()) {
        inAppManager->showShop(this, ScreenFrame::kShopZOrder, InAppManager::kGoldTab);
    }
}

void TitleScene::onZellPlus() {
    if (acceptsPlusButtons()) {
        inAppManager->showShop(this, ScreenFrame::kShopZOrder, kZellTab);
    }
}

void TitleScene::onCampaign() {
    // Only the main view or the touch guide may start a campaign, so a tap behind a popup does
    // nothing.
    if (popupState != MAIN_VIEW && popupState != TOUCH_GUIDE) {
        return;
    }
    // Setting the tutorial flag keeps the guide from returning and enables the exhibition button
    // on later visits.
    store()->setBoolForKey(SaveKeys::kIsTitleTuto.name(), true);
    // The menu is disabled at once, so a second tap cannot start another scene change.
    mainMenu->setEnabled(false);
    ScreenFrame::playClick();
    store()->setIntegerForKey(SaveKeys::kSelectType.name(), kCampaignSelectType);
    engine::Director* director = engine::Director::getInstance();
    // A saved career goes straight to the manager and leaves "EventType" unchanged.
    if (isContinue) {
        director->replaceScene(ManagerScene::createScene());
        return;
    }
    // The opening is entered with "EventType" 0 on a first start and 1 when "IsFirst" is already
    // set.
    const bool startedBefore = store()->getBoolForKey(SaveKeys::kIsFirst.name());
    store()->setIntegerForKey(SaveKeys::kEventType.name(), startedBefore ? kOpeningAgainEvent : kFirstOpeningEvent);
    director->replaceScene(OpeningScene::createScene());
}

void TitleScene::onMoreGames() {
    if (popupState == MAIN_VIEW) {
        webviewManager->openWhatsNew();
    }
}

void TitleScene::onGameCenter(int tag) {
    if (popupState != MAIN_VIEW) {
        return;
    }
    if (tag == kLeaderboardTag) {
        GameSharing::showLeaderboard(kLeagueScoreBoard);
    } else {
        GameSharing::showAchievements();
    }
}

void TitleScene::closeTopPopup() {
    // The click sounds on every call, even when nothing closes.
    ScreenFrame::playClick();
    // An open shop is closed first and ends the call, whatever popupState holds.
    if (ScreenFrame::closeShopIfOpen()) {
        return;
    }
    switch (popupState) {
    case MAIN_VIEW:
        // While the news page shows, back closes it; only the next back opens the quit question.
        if (webviewManager->pageClosed == 0) {
            webviewManager->closeWhatsNew();
            break;
        }
        popupState = QUIT_POPUP;
        showQuitPopup();
        break;
    case RETIRE_REWARD:
        // The bar's premium amount is set to the reward before the shared close code below runs.
        frame.bar().zell->setString(std::to_string(rewardedZell));
        [[fallthrough]];
    case RETIRE_CONFIRM:
    case QUIT_POPUP:
        // Removing every popup child and re-enabling the menu closes each of these three popups
        // the same way.
        layerPopup->removeAllChildren();
        popupState = MAIN_VIEW;
        mainMenu->setEnabled(true);
        break;
    case TEAM_REGISTRATION:
        // Closing the registration rebuilds the whole menu layer, touch guide included, and shows
        // the retire reward, whose close comes with the next back.
        popupState = RETIRE_REWARD;
        layerMenu->removeAllChildren();
        showMainMenu();
        showRetireReward();
        break;
    case EXHIBITION_MENU:
        closeExhibitionMenu();
        break;
    case OPTIONS:
        layerOptions->removeAllChildren();
        // The toggle pointers are cleared along with the nodes they pointed into.
        fxToggle = bgmToggle = effectToggle = nullptr;
        popupState = MAIN_VIEW;
        mainMenu->setEnabled(true);
        break;
    default:
        // The touch guide: the click only.
        break;
    }
}

void TitleScene::showQuitPopup() {
    // The check makes the popup appear only after popupState has been set to QUIT_POPUP.
    if (popupState != QUIT_POPUP) {
        return;
    }
    // The main menu is disabled while the question is open, so only the popup's own buttons
    // respond.
    mainMenu->setEnabled(false);
    engine::Sprite* table = frame.openPopupTable(layerPopup, kPopupTable, false);
    engine::Sprite* question = ScreenFrame::placed(ScreenFrame::localizedSprite(kQuitQuestion), Vec2::ZERO,
                                                   kQuitQuestionAt, 1);
    table->addChild(question);
    engine::MenuItem* cancel = ScreenFrame::placed(
        ScreenFrame::localizedImageButton("ui/pb_cancel.png", "ui/pb_cancel_push.png",
                                          [this](engine::Ref*) { closeTopPopup(); }),
        Vec2::ZERO, kCancelAt, 1);
    engine::MenuItem* ok = ScreenFrame::placed(
        ScreenFrame::localizedImageButton("ui/pb_ok.png", "ui/pb_ok_push.png", [this](engine::Ref*) { quitApp(); }),
        Vec2::ZERO, kOkAt, 1);
    // The two buttons get a menu of their own because the main menu is disabled.
    engine::Menu* buttons = engine::Menu::create(cancel, ok, nullptr);
    buttons->setPosition(Vec2::ZERO);
    table->addChild(buttons);
}

void TitleScene::quitApp() {
    // OK ends the application through the director.
    engine::Director::getInstance()->end();
}
