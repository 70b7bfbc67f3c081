// The title's exhibition menu: PVP, one player against the computer, or two players on one device.

#include "engine/foundation/Director.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/screens/FormationScene.h"
#include "game/screens/SelectScene.h"
#include "game/screens/TitleScene.h"
#include "game/screens/WebviewManager.h"
#include "game/shell/SaveKeys.h"

namespace {

using engine::Vec2;

// "SelectType" of each match mode the menu starts.
constexpr int kOnePlayerVsTwoSelectType = 1;
// PVP gets 3 and opens the formation screen; the other two modes open the select screen.
constexpr int kOnePlayerVsCpuSelectType = 2;
constexpr int kPvpSelectType = 3;

// The heading's bottom-left corner sits 96 units below the top of the visible area.
constexpr float kHeadingDrop = 96;
// Mode buttons share this x; their y values are h/2+128, h/2−32 and h/2−192, so they are 160
// apart.
constexpr float kModeButtonX = 448;
constexpr Vec2 kBackAt(80, 16);
// The heading is drawn beneath the menu's buttons.
constexpr int kHeadingZOrder = 1;
constexpr int kMenuZOrder = 2;

} // namespace

// Works from the main view only. The main menu is hidden as well as disabled, and the reward icon
// is hidden while this menu is open.
void TitleScene::onExhibition() {
    if (popupState != MAIN_VIEW) {
        return;
    }
    ScreenFrame::playClick();
    popupState = EXHIBITION_MENU;
    mainMenu->setEnabled(false);
    mainMenu->setVisible(false);
    setRewardIconVisible(false);
    showExhibitionMenu();
}

// Built afresh on each opening: `closeExhibitionMenu` removes the heading but only hides the old
// menu.
void TitleScene::showExhibitionMenu() {
    const float h = frame.visibleSize().height;
    exhibitionHeading = ScreenFrame::placed(ScreenFrame::localizedSprite("ui/tittle_exhibition.png"), Vec2::ZERO,
                                            Vec2(0, h - kHeadingDrop));
    layerMenu->addChild(exhibitionHeading, kHeadingZOrder);

    // Each button's callback captures its own mode, so one handler serves all three.
    const auto modeButton = [this](engine::MenuItem* item, int mode, float y) {
        item->setCallback([this, mode](engine::Ref*) { onExhibitionMode(mode); });
        return ScreenFrame::placed(item, Vec2::ZERO, Vec2(kModeButtonX, y));
    };
    pvpButton = modeButton(engine::MenuItemImage::create("ui/b_pvp.png", "ui/b_pvp_push.png", "ui/b_pvp_lock.png"),
                           PVP_MODE, h / 2 + 128);
    // A PVP match needs a registered team of one's own.
    pvpButton->setEnabled(engine::UserDefault::getInstance()->getBoolForKey(SaveKeys::kPvpCheck.name()));
    onePlayerVsCpuButton = modeButton(engine::MenuItemImage::create("ui/b_1vc.png", "ui/b_1vc_push.png"),
                                      ONE_PLAYER_VS_CPU_MODE, h / 2 - 32);
    onePlayerVsTwoButton = modeButton(engine::MenuItemImage::create("ui/b_1v2.png", "ui/b_1v2_push.png"),
                                      ONE_PLAYER_VS_TWO_MODE, h / 2 - 192);
    engine::MenuItem* back = ScreenFrame::placed(
        ScreenFrame::localizedImageButton("ui/b_back.png", "ui/b_back_push.png", [this](engine::Ref*) { closeTopPopup(); }),
        Vec2::ZERO, kBackAt);
    exhibitionMenu = engine::Menu::create(pvpButton, onePlayerVsCpuButton, onePlayerVsTwoButton, back, nullptr);
    exhibitionMenu->setPosition(Vec2::ZERO);
    layerMenu->addChild(exhibitionMenu, kMenuZOrder);
}

// Unknown modes return after the click, without writing a key or changing scene.
void TitleScene::onExhibitionMode(int mode) {
    ScreenFrame::playClick();
    // The next screen reads the mode as it is built, so the key is written first.
    engine::Scene* (*createNext)() = &SelectScene::createScene;
    int selectType = 0;
    switch (mode) {
    case PVP_MODE:
        selectType = kPvpSelectType;
        createNext = &FormationScene::createScene;
        break;
    case ONE_PLAYER_VS_CPU_MODE:
        selectType = kOnePlayerVsCpuSelectType;
        break;
    case ONE_PLAYER_VS_TWO_MODE:
        selectType = kOnePlayerVsTwoSelectType;
        break;
    default:
        return;
    }
    engine::UserDefault::getInstance()->setIntegerForKey(SaveKeys::kSelectType.name(), selectType);
    // Disabled so that a second press cannot start another scene change before the replacement
    // takes effect.
    exhibitionMenu->setEnabled(false);
    engine::Director::getInstance()->replaceScene(createNext());
}

void TitleScene::closeExhibitionMenu() {
    layerMenu->removeChild(exhibitionHeading, true);
    exhibitionHeading = nullptr;
    // Only hidden: `exhibitionMenu` still points at it, and the next opening builds a new one.
    exhibitionMenu->setVisible(false);
    mainMenu->setEnabled(true);
    mainMenu->setVisible(true);
    setRewardIconVisible(true);
    popupState = MAIN_VIEW;
}

void TitleScene::setRewardIconVisible(bool visible) {
    // The icon pointer belongs to this title only while a reward is due.
    if (webviewManager->rewardDue && webviewManager->rewardIcon != nullptr) {
        webviewManager->rewardIcon->setVisible(visible);
    }
}
