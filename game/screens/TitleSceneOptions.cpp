// The title's options pop-up: the effects, music and weather settings as toggles whose shown
// picture is the stored value, and the two buttons of the cloud backup.

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "game/screens/TitleScene.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "game/shell/SoundFiles.h"

#include <functional>
#include <string>
#include <utility>

namespace {

using engine::Vec2;

constexpr const char* kOptionsTable = "ui/options_table.png";

/// A toggle whose first, shown item is the picture of the stored value.
engine::MenuItemToggle* settingToggle(const std::string& onPicture, const std::string& offPicture, bool on,
                                      const Vec2& position, std::function<void()> handler) {
    // Each item's pressed picture is the other value's picture, so a press previews the state the
    // toggle is about to show.
    engine::MenuItem* onItem = engine::MenuItemImage::create(onPicture, offPicture);
    engine::MenuItem* offItem = engine::MenuItemImage::create(offPicture, onPicture);
    // The stored value's item goes first, so the toggle opens on it. The callback ignores which
    // item is selected: the handlers read and flip the stored setting themselves, while the toggle
    // moves to its other item on each press.
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
        [handler = std::move(handler)](engine::Ref*) { handler(); }, on ? onItem : offItem, on ? offItem : onItem,
        nullptr);
    // With a zero anchor, the position is the item's bottom-left corner in the table's
    // coordinates.
    toggle->setAnchorPoint(Vec2::ZERO);
    toggle->setPosition(position);
    return toggle;
}

// A plain two-picture button, laid out the same way as the toggles.
engine::MenuItem* tableButton(const char* normal, const char* pressed, const Vec2& position,
                              std::function<void()> handler) {
    engine::MenuItem* button = engine::MenuItemImage::create(normal, pressed,
                                                             [handler = std::move(handler)](engine::Ref*) { handler(); });
    button->setAnchorPoint(Vec2::ZERO);
    button->setPosition(position);
    return button;
}

} // namespace

void TitleScene::showOptions() {
    // Only the main view opens the pop-up, so a second press while any pop-up is up builds no
    // second table.
    if (popupState != MAIN_VIEW) {
        return;
    }
    ScreenFrame::playClick();
    popupState = OPTIONS;
    // The main menu stops taking touches while the table covers it.
    mainMenu->setEnabled(false);
    engine::Sprite* table = frame.openPopupTable(layerOptions, kOptionsTable, true);
    const std::string localized = ScreenFrame::localizedPath(kOptionsTable);
    // The texture is replaced only when localizedPath returns a path other than the default one.
    if (localized != kOptionsTable) {
        table->setTexture(localized);
    }
    // The three toggles sit 100 points apart on one row at y 88, each showing its setting as read
    // now.
    fxToggle = settingToggle("ui/b_fx_on.png", "ui/b_fx_off.png", gameData->isFxOn(), Vec2(20, 88),
                             [this] { onToggleFx(); });
    bgmToggle = settingToggle("ui/b_bgm_on.png", "ui/b_bgm_off.png", gameData->isSoundOn(), Vec2(120, 88),
                              [this] { onToggleBgm(); });
    effectToggle = settingToggle("ui/b_sfx_on.png", "ui/b_sfx_off.png", gameData->isEffectOn(), Vec2(220, 88),
                                 [this] { onToggleEffect(); });
    // One menu holds all six items; the list ends with the null that the variadic create needs.
    engine::Menu* menu = engine::Menu::create(
        fxToggle, bgmToggle, effectToggle,
        tableButton("ui/b_x.png", "ui/b_x_push.png", Vec2(336, 164), [this] { closeTopPopup(); }),
        tableButton("ui/b_save.png", "ui/b_save_push.png", Vec2(74, 16), [this] { onCloudSave(); }),
        tableButton("ui/b_load.png", "ui/b_load_push.png", Vec2(198, 16), [this] { onCloudLoad(); }), nullptr);
    // At the origin, the menu adds nothing to the items' own positions.
    menu->setPosition(Vec2::ZERO);
    table->addChild(menu, 1);
}

void TitleScene::onToggleFx() {
    // Goes by the stored setting, not the toggle; switching off is silent.
    if (gameData->isFxOn()) {
        gameData->setFxOn(false);
        return;
    }
    // Written first, so the click is heard exactly when the effects come on.
    gameData->setFxOn(true);
    ScreenFrame::playClick();
}

void TitleScene::onToggleBgm() {
    audio::SimpleAudioEngine* music = audio::SimpleAudioEngine::getInstance();
    if (gameData->isSoundOn()) {
        gameData->setSoundOn(false);
        music->stopBackgroundMusic(false);
        return;
    }
    gameData->setSoundOn(true);
    // Switching on always starts kBgm1 from its beginning, looped.
    music->playBackgroundMusic(SoundFiles::kBgm1, true);
}

void TitleScene::onToggleEffect() {
    // Only the stored flag changes; no sound plays.
    gameData->setEffectOn(!gameData->isEffectOn());
}

void TitleScene::onCloudSave() {
    ScreenFrame::playClick();
    // The options pop-up stays open; GameSharing carries out the save.
    GameSharing::cloudSave();
}

void TitleScene::onCloudLoad() {
    ScreenFrame::playClick();
    GameSharing::cloudLoad();
}
