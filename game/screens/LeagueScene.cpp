/*
 * Builds the league choice screen and handles its presses. init adds the background and top
 * layers, reads the record, wraps the container in a sideways scroll view holding a ScrollMenu,
 * then builds the main bar, back button and nine league buttons. loadRecord has to run before the
 * buttons are built, because each button takes its text and its lock from the record.
 * refreshAmounts keeps scheduling itself to update the bar's amounts. A league press is taken only
 * once: it applies chooseLeague's writes to the save and replaces the scene.
 */
#include "game/screens/LeagueScene.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/screens/FormationScene.h"
#include "game/screens/LeagueChoice.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/MatchScene.h"
#include "game/screens/ScreenCreation.h"
#include "game/screens/SidewaysScrollView.h"
#include "game/shell/InAppManager.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/ScrollMenu.h"

#include <new>

namespace {

using engine::Vec2;

constexpr int kBackgroundZOrder = 0;
constexpr int kScrollViewZOrder = 1;
constexpr int kTopZOrder = 2;
constexpr int kPictureZOrder = 1;
constexpr float kHeadingDrop = 96;
constexpr Vec2 kBackAt(80, 16);
// League button i stands at (kFirstButtonX + kButtonSpacing i, H / 2 - kButtonDrop).
constexpr float kFirstButtonX = 32;
constexpr float kButtonSpacing = 304;
constexpr float kButtonDrop = 224;
constexpr Vec2 kRoundTextAt(68, 16);
constexpr float kRoundTextScale = 2;
// The shop tab that the zell plus button opens is the one after the gold tab.
constexpr int kZellTab = InAppManager::kGoldTab + 1;

std::string buttonPicture(int league, const char* suffix) {
    // League 0 with suffix "_push" gives the localised path of "ui/b_league1_push.png"; league
    // numbers in file names start at 1.
    return ScreenFrame::localizedPath(engine::StringUtils::format("ui/b_league%d%s.png", league + 1, suffix));
}

} // namespace

engine::Scene* LeagueScene::createScene() {
    return sceneWithScreen(create());
}

LeagueScene* LeagueScene::create() {
    return initialisedScreen(new (std::nothrow) LeagueScene());
}

bool LeagueScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setKeyboardEnabled(true);
    frame.attach(this);
    layerBackground = engine::Layer::create();
    layerTop = engine::Layer::create();
    addChild(layerBackground, kBackgroundZOrder);
    addChild(layerTop, kTopZOrder);
    container = engine::Layer::create();
    // The container gets the full row size before it is handed to the scroll view, so the whole
    // row can be scrolled.
    container->setContentSize(engine::Size(kRowWidth, kRowHeight));

    // The record has to be loaded first: the buttons built later read roundTexts and unlockLeague.
    loadRecord();
    frame.setupBackground(layerBackground);
    setupScrollView();
    setupScreen();
    shop = InAppManager::getInstance();
    return true;
}

void LeagueScene::loadRecord() {
    frame.loadRecord();
    const PersistentSaveStore save;
    victory = save.readInt(SaveKeys::kVictory.name());
    playerIndex = save.readInt(SaveKeys::kPlayerIndex.name());
    unlockLeague = save.readInt(SaveKeys::kUnlockLeague.name());
    for (int league = 0; league < kLeagueCount; ++league) {
        // Each league's text is worked out once here. The labels are not updated again while the
        // screen is shown.
        roundTexts[league] = roundText(league, unlockLeague, victory);
    }
}

void LeagueScene::setupScrollView() {
    const engine::Size& visible = frame.visibleSize();
    scrollView =
        addSidewaysScrollView(this, kScrollViewZOrder, container, engine::Size(visible.width, kRowHeight), this);

    // Presses count only in the band under the heading, and a drag cancels them.
    leagueMenu = ScrollMenu::create(Vec2::ZERO, engine::Size(visible.width, kPressBandHeight));
    leagueMenu->setPosition(Vec2::ZERO);
    // The menu sits inside the scrolled container, so the buttons move with the row.
    container->addChild(leagueMenu, 1);
}

void LeagueScene::setupScreen() {
    const float height = frame.visibleSize().height;
    frame.buildMainBar(layerTop, 0, [this] { onGoldPlus(); }, [this] { onZellPlus(); });
    layerTop->addChild(ScreenFrame::placed(ScreenFrame::localizedSprite("ui/tittle_selectleague.png"), Vec2::ZERO,
                                           Vec2(0, height - kHeadingDrop)),
                       kPictureZOrder);

    engine::MenuItemSprite* back =
        ScreenFrame::localizedSpriteButton("ui/b_back.png", "ui/b_back_push.png", [this](engine::Ref*) { onBack(); });
    ScreenFrame::placed(back, Vec2::ZERO, kBackAt);
    engine::Menu* menu = engine::Menu::create(back, nullptr);
    menu->setPosition(Vec2::ZERO);
    layerTop->addChild(menu, kPictureZOrder);

    for (int league = 0; league < kLeagueCount; ++league) {
        createLeagueButton(league);
    }
    refreshAmounts();
}

void LeagueScene::createLeagueButton(int league) {
    // The three sprites are the normal, pressed and disabled pictures; the lock picture shows when
    // the item is disabled.
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        ScreenFrame::sprite(buttonPicture(league, "")), ScreenFrame::sprite(buttonPicture(league, "_push")),
        ScreenFrame::sprite(buttonPicture(league, "_lock")), [this, league](engine::Ref*) { onLeagueSelected(league); });
    const float y = frame.visibleSize().height / 2 - kButtonDrop;
    ScreenFrame::placed(item, Vec2::ZERO, Vec2(kFirstButtonX + kButtonSpacing * static_cast<float>(league), y));
    leagueMenu->addChild(item);

    engine::Label* label = engine::Label::createWithBMFont("font/qorvafont.fnt", roundTexts[league]);
    // If the bitmap font label cannot be made, a TrueType label of size 15 is used in its place.
    if (label == nullptr) {
        label = ScreenFrame::label(roundTexts[league], 15);
    }
    ScreenFrame::placed(label, Vec2(0.5f, 0), kRoundTextAt, kRoundTextScale);
    item->addChild(label);

    // A locked league cannot be pressed and hides its round text, but it is still stored in the
    // arrays like the others.
    if (!leagueOpen(league, unlockLeague)) {
        item->setEnabled(false);
        label->setVisible(false);
    }
    leagueItems[league] = item;
    roundLabels[league] = label;
}

void LeagueScene::refreshAmounts() {
    frame.showAmounts();
    // Each refresh schedules the next one after kRefreshSeconds, so the amounts keep updating
    // until the screen's clean-up.
    ScreenFrame::runAfter(this, ScreenFrame::kRefreshSeconds, [this] { refreshAmounts(); });
}

void LeagueScene::onGoldPlus() {
    InAppManager::getInstance()->showShop(this, ScreenFrame::kShopZOrder, InAppManager::kGoldTab);
}

void LeagueScene::onZellPlus() {
    InAppManager::getInstance()->showShop(this, ScreenFrame::kShopZOrder, kZellTab);
}

void LeagueScene::onLeagueSelected(int league) {
    // Only the first press counts, so a second tap during the scene change cannot draw or write
    // again.
    if (leagueChosen) {
        return;
    }
    leagueChosen = true;
    ScreenFrame::playClick();
    PersistentSaveStore save;
    // The writes are applied before the scene changes, so the next screen reads the new league,
    // wins and opponent.
    chooseLeague(league, playerIndex, engine::getRandomEngine()).applyTo(save);
    engine::Director::getInstance()->replaceScene(league == 0 ? FormationScene::createScene()
                                                              : MatchScene::createScene());
}

void LeagueScene::onBack() {
    // With a shop open, Back only closes the shop and the screen stays.
    if (ScreenFrame::closeShopIfOpen()) {
        return;
    }
    ScreenFrame::playClick();
    engine::Director::getInstance()->replaceScene(ManagerScene::createScene());
}

void LeagueScene::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* /*event*/) {
    if (ScreenFrame::isBackKey(key)) {
        onBack();
    }
}

void LeagueScene::onExit() {
    ScreenFrame::cleanUp(this);
    Layer::onExit();
}
