/*
 * Builds the match list screen. init creates the layers and the scrolled container. loadLeague
 * then copies the save into the scene's fields, and setupScreen builds the bar, headings, buttons,
 * board and boxes from those fields. The layout kind decides whether the board lives in a sideways
 * scroll view inside `container` or directly on the top layer. popupState gates the buttons and
 * shop openings: once back or next is accepted, every later press is ignored. Next writes the
 * opponent found by drawLeagueTables into the save before opening the formation screen.
 */
#include "game/screens/MatchScene.h"

#include "engine/foundation/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/screens/FormationScene.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/SaveValueChecks.h"
#include "game/screens/ScreenCreation.h"
#include "game/screens/SidewaysScrollView.h"
#include "game/shell/InAppManager.h"
#include "game/shell/SaturatedInt.h"
#include "game/shell/SaveKeys.h"

#include <new>

namespace {

using engine::Vec2;

constexpr int kBackgroundZOrder = 0;
constexpr int kScrollViewZOrder = 1;
constexpr int kTopZOrder = 2;
constexpr int kTeamTableLayerZOrder = 4;
constexpr int kPictureZOrder = 1;
constexpr float kHeadingDrop = 96;
constexpr float kGroupHeadingDrop = 176;
constexpr Vec2 kGroupNameAt(54, 9);
constexpr Vec2 kBackAt(80, 16);
constexpr Vec2 kNextAt(880, 16);
// The board's lower edge lies this far below the middle of the screen.
constexpr float kBoardDrop = 232;
// The wide board's width, and how far the scrolled content reaches above the middle.
constexpr float kWideBoardWidth = 1846;
constexpr float kWideContentRise = 312;
// The shop tab that follows the gold tab.
constexpr int kZellTab = InAppManager::kGoldTab + 1;
// "SubLeague" names group 1..8, "Group A".."Group H"; 0 shows no group.
constexpr SaveRange kGroupRange{0, 8};
// The group stage lasts while the wins are below this.
constexpr int kGroupStageWins = 3;
// Only leagues from this one up read a group number.
constexpr int kFirstGroupLeague = 4;

} // namespace

engine::Scene* MatchScene::createScene() {
    return sceneWithScreen(create());
}

MatchScene* MatchScene::create() {
    return initialisedScreen(new (std::nothrow) MatchScene());
}

bool MatchScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setKeyboardEnabled(true);
    // The frame must be attached first, because visibleSize() is used just below for the
    // container's height.
    frame.attach(this);
    layerBackground = engine::Layer::create();
    layerTop = engine::Layer::create();
    addChild(layerBackground, kBackgroundZOrder);
    addChild(layerTop, kTopZOrder);
    container = engine::Layer::create();
    // This height matches the view height given to the scroll view in setupScrollView.
    container->setContentSize(engine::Size(kWideBoardWidth, frame.visibleSize().height / 2 + kWideContentRise));
    layerTeamTable = engine::Layer::create();
    addChild(layerTeamTable, kTeamTableLayerZOrder);

    // loadLeague must run before setupScreen, which reads subLeague, groupName, layoutKind, slots
    // and the team fields filled here.
    loadLeague();
    frame.setupBackground(layerBackground);
    setupScreen();
    // The shop handlers call getInstance themselves rather than using this stored pointer.
    shop = InAppManager::getInstance();
    return true;
}

void MatchScene::loadLeague() {
    frame.loadRecord();
    const PersistentSaveStore save;
    teamName1 = save.readString(SaveKeys::kName.name());
    teamName2 = save.readString(SaveKeys::kTeam.name());
    tier = save.readInt(SaveKeys::kTier.name());
    // Only the league and group numbers are range-checked; the other values are used exactly as
    // stored.
    selectLeague = readCheckedInt(save, SaveKeys::kSelectLeague.name(), SaveRanges::kLeague);
    victory = save.readInt(SaveKeys::kVictory.name());
    playerIndex = save.readInt(SaveKeys::kPlayerIndex.name());
    const int pow = save.readInt(SaveKeys::kPow.name());
    const int speed = save.readInt(SaveKeys::kSpeed.name());
    const int stamina = save.readInt(SaveKeys::kStamina.name());
    // The sum saturates, so large stored stats cannot overflow the shown power.
    teamPower = saturatingSum({pow, speed, stamina});
    ownTexts = {teamName1, teamName2, pow, speed, stamina};
    ownLook = savedTeamLook(save, SavedTeam::CAMPAIGN);
    // For example, league 5 with 2 wins reads the group, but 3 wins or league 3 leaves subLeague
    // at 0 and shows no group heading.
    if (victory < kGroupStageWins && selectLeague >= kFirstGroupLeague) {
        subLeague = readCheckedInt(save, SaveKeys::kSubLeague.name(), kGroupRange);
    }
    if (subLeague > 0) {
        // Group 1 becomes 'A' and 8 becomes 'H'; the range check keeps the letter within A..H.
        groupName = std::string("Group ") + static_cast<char>('A' + subLeague - 1);
    }
    slots = readBracketSlots(save);
    // The leading :: calls the free function, which the member of the same name would otherwise
    // hide.
    layoutKind = ::layoutKind(selectLeague, victory);
}

void MatchScene::setupScreen() {
    const float height = frame.visibleSize().height;
    // The bar's two plus buttons open the gold and zell shop tabs.
    frame.buildMainBar(layerTop, 0, [this] { onGoldPlus(); }, [this] { onZellPlus(); });
    layerTop->addChild(ScreenFrame::placed(ScreenFrame::localizedSprite("ui/tittle_listofmatches.png"), Vec2::ZERO,
                                           Vec2(0, height - kHeadingDrop)),
                       kPictureZOrder);

    engine::MenuItemSprite* back =
        ScreenFrame::localizedSpriteButton("ui/b_back.png", "ui/b_back_push.png", [this](engine::Ref*) { onBack(); });
    engine::MenuItemSprite* next =
        ScreenFrame::localizedSpriteButton("ui/b_next.png", "ui/b_next_push.png", [this](engine::Ref*) { onNext(); });
    ScreenFrame::placed(back, Vec2::ZERO, kBackAt);
    ScreenFrame::placed(next, Vec2::ZERO, kNextAt);
    engine::Menu* menu = engine::Menu::create(back, next, nullptr);
    menu->setPosition(Vec2::ZERO);
    layerTop->addChild(menu, kPictureZOrder);

    if (subLeague > 0) {
        groupHeading =
            ScreenFrame::placed(ScreenFrame::sprite("ui/tittle_sub.png"), Vec2::ZERO, Vec2(0, height - kGroupHeadingDrop));
        layerTop->addChild(groupHeading, kPictureZOrder);
        engine::Label* name = engine::Label::createWithBMFont("font/ttfont.fnt", groupName);
        // If the bitmap font label cannot be made, a system-font label of size 15 is used instead.
        if (name == nullptr) {
            name = ScreenFrame::label(groupName, 15);
        }
        groupHeading->addChild(ScreenFrame::placed(name, Vec2(0.5f, 0), kGroupNameAt, 1));
    }

    const Vec2 boardAt(0, height / 2 - kBoardDrop);
    // The wide board goes into the scrolled container and the narrow board onto the top layer; the
    // touch and table code check the same layout test to undo the scroll offset.
    if (isWideLayout(layoutKind)) {
        setupScrollView();
        matchBoard = ScreenFrame::placed(ScreenFrame::sprite("ui/matchbox2.png"), Vec2::ZERO, boardAt);
        container->addChild(matchBoard, kPictureZOrder);
    } else {
        matchBoard = ScreenFrame::placed(ScreenFrame::sprite("ui/matchbox1.png"), Vec2::ZERO, boardAt);
        layerTop->addChild(matchBoard, kPictureZOrder);
    }
    // This must come after matchBoard is set, because makeBox adds every box to it.
    drawLeagueTables(layoutKind);
    refreshAmounts();
}

void MatchScene::setupScrollView() {
    const engine::Size& visible = frame.visibleSize();
    scrollView = addSidewaysScrollView(this, kScrollViewZOrder, container,
                                       engine::Size(visible.width, visible.height / 2 + kWideContentRise), this);
}

void MatchScene::refreshAmounts() {
    frame.showAmounts();
    // Reschedules itself, so the amounts refresh every kRefreshSeconds while the scene runs.
    ScreenFrame::runAfter(this, ScreenFrame::kRefreshSeconds, [this] { refreshAmounts(); });
}

void MatchScene::onGoldPlus() {
    // The shop opens only while neither back nor next has been accepted.
    if (popupState == 0) {
        InAppManager::getInstance()->showShop(this, ScreenFrame::kShopZOrder, InAppManager::kGoldTab);
    }
}

void MatchScene::onZellPlus() {
    if (popupState == 0) {
        InAppManager::getInstance()->showShop(this, ScreenFrame::kShopZOrder, kZellTab);
    }
}

void MatchScene::onEnter() {
    Layer::onEnter();
    // Registers the scene so that onTouchBegan receives taps.
    listenForTouches(this);
}

void MatchScene::onBack() {
    // A back press while the shop is open only closes the shop. Next makes no such check.
    if (popupState != 0 || ScreenFrame::closeShopIfOpen()) {
        return;
    }
    // Set before the scene switch so a second tap during the transition is ignored.
    popupState = 1;
    ScreenFrame::playClick();
    engine::Director::getInstance()->replaceScene(ManagerScene::createScene());
}

void MatchScene::onNext() {
    if (popupState != 0) {
        return;
    }
    popupState = 1;
    ScreenFrame::playClick();
    PersistentSaveStore save;
    // If the bracket named no next opponent, the defaults of 0 are written.
    save.write(SaveKeys::kEnemyType.name(), nextEnemyType);
    save.write(SaveKeys::kEnemyFormation.name(), nextEnemyFormation);
    engine::Director::getInstance()->replaceScene(FormationScene::createScene());
}

void MatchScene::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* /*event*/) {
    // The hardware back key takes the same guarded path as the button.
    if (ScreenFrame::isBackKey(key)) {
        onBack();
    }
}

void MatchScene::onExit() {
    // The frame's clean-up runs before the base class leaves the scene.
    ScreenFrame::cleanUp(this);
    Layer::onExit();
}
