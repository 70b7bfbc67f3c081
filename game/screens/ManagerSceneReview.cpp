// The hub's review request: asked after a won final with the third or fourth league open, until
// the player accepts; cancel only closes it, so it comes back at the next such visit.

#include "engine/foundation/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/screens/LabelFit.h"
#include "game/screens/ManagerScene.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "game/shell/SaveKeys.h"

namespace {

using engine::Vec2;

constexpr float kReviewDelaySeconds = 1.0f;
/// While another hub pop-up is open, the request looks again every frame.
constexpr float kDeferredCheckSeconds = 1.0f / 60;
constexpr int kWonFinal = 1;
constexpr float kTextSize = 16;
constexpr float kTextRise = 25;
/// The room between the buttons and the table's top edge.
constexpr float kTextHeight = 110;
constexpr Vec2 kCancelAt(4, 8);
constexpr Vec2 kOkAt(272, 8);

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

} // namespace

void ManagerScene::offerReview() {
    const int unlocked = store()->getIntegerForKey(SaveKeys::kUnlockLeague.name());
    if ((unlocked != 3 && unlocked != 4) ||
        store()->getIntegerForKey(SaveKeys::kLeagueResult.name()) != kWonFinal) {
        return;
    }
    if (store()->getIntegerForKey(SaveKeys::kIsReview.name()) != 0) {
        return;
    }
    ScreenFrame::runAfter(this, kReviewDelaySeconds, [this] { showReviewPopup(); });
}

void ManagerScene::showReviewPopup() {
    // Opening over another pop-up would leave its buttons live under this one.
    if (popupState != MAIN_VIEW) {
        ScreenFrame::runAfter(this, kDeferredCheckSeconds, [this] { showReviewPopup(); });
        return;
    }
    popupState = REVIEW_POPUP;
    setButtonsEnabled(false);
    engine::Sprite* table = frame.openPopupTable(layerReviewPopup, "ui/popup_table.png", true);
    const engine::Size size = table->getContentSize();
    engine::Label* text = ScreenFrame::label(GameDataManager::getInstance()->getReviewText(), kTextSize);
    text->setAnchorPoint(Vec2(0.5f, 0.5f));
    text->setTextColor(engine::Color4B::BLACK);
    text->setPosition(Vec2(size.width / 2, size.height / 2 + kTextRise));
    fitLabel(text, engine::Size(kPopupTableTextWidth, kTextHeight));
    table->addChild(text);
    engine::MenuItem* cancel = ScreenFrame::placed(
        ScreenFrame::localizedImageButton("ui/pb_cancel.png", "ui/pb_cancel_push.png",
                                          [this](engine::Ref*) { closePopup(); }),
        Vec2::ZERO, kCancelAt, 1);
    engine::MenuItem* ok = ScreenFrame::placed(
        ScreenFrame::localizedImageButton("ui/pb_ok.png", "ui/pb_ok_push.png", [this](engine::Ref*) { onReviewOk(); }),
        Vec2::ZERO, kOkAt, 1);
    engine::Menu* buttons = engine::Menu::create(cancel, ok, nullptr);
    buttons->setPosition(Vec2::ZERO);
    table->addChild(buttons);
}

void ManagerScene::onReviewOk() {
    store()->setBoolForKey(SaveKeys::kIsReview.name(), true);
    GameSharing::openReviewPage();
    closePopup();
}
