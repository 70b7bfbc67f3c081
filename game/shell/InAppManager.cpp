/*
 * Builds and runs the shop pop-up: a dimming layer and a scaled table added to a parent node, with
 * a gold tab, a premium tab and three purchase rows whose texts and buy callbacks are refilled on
 * each tab switch. showShop creates the nodes and keeps raw pointers to them, and showGoldTab and
 * showPremiumTab fill the rows from GameDataManager's shop tables. buyGold spends premium currency
 * locally, while buyPremiumPack hands the purchase to GameSharing. forgetNodes drops all the
 * pointers, either when closeShop removes the nodes or when the table leaves the stage with its
 * screen, and resetting closed_ to 1 lets the shop open again.
 */
#include "game/shell/InAppManager.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "game/shell/SaturatedInt.h"

#include <new>

namespace {

using engine::Vec2;

// The table's pictures are drawn at twice their size; everything but the dimming lies in the
// table's own coordinates.
constexpr float kPopupScale = 2.0f;
const Vec2 kClosePosition(464, 228);
const Vec2 kGoldTabPosition(116, 224);
const Vec2 kPremiumTabPosition(288, 224);
// Row i's left edge; its icon, amount, price and buy button are placed from it.
constexpr float kRowX[] = {73, 238, 403};
constexpr float kIconY = 160;
constexpr float kAmountY = 138;
constexpr float kPriceY = 76;
constexpr float kLabelOffsetX = 20;
constexpr float kBuyOffsetX = -40;
constexpr float kBuyY = 24;

constexpr const char* kDimmingPicture = "ui/blackbg.png";
constexpr const char* kTablePicture = "ui/shop_table.png";
constexpr const char* kClosePicture = "ui/b_x.png";
constexpr const char* kClosePressedPicture = "ui/b_x_push.png";
constexpr const char* kBuyPicture = "ui/b_buy.png";
constexpr const char* kBuyPressedPicture = "ui/b_buy_push.png";
constexpr const char* kGoldOnPicture = "ui/b_goldshop_on.png";
constexpr const char* kGoldOffPicture = "ui/b_goldshop_off.png";
constexpr const char* kPremiumOnPicture = "ui/b_zellshop_on.png";
constexpr const char* kPremiumOffPicture = "ui/b_zellshop_off.png";
constexpr const char* kGoldIcon = "ui/gold.png";
constexpr const char* kPremiumIcon = "ui/zell.png";
constexpr const char* kRowFont = "font/qorvafont.fnt";
const engine::Color3B kGoldPriceColour(255, 255, 255);
// Premium prices are tinted to set them apart from gold prices, which stay white.
const engine::Color3B kPremiumPriceColour(255, 234, 127);

/// The table sprite, which tells the manager when it leaves the stage, so that a pop-up that goes
/// with its screen leaves no pointers behind.
class ShopTableSprite : public engine::Sprite {
public:
    static ShopTableSprite* create(const std::string& picture) {
        // With nothrow new, a failed allocation and a failed load both end in a null return.
        auto* table = new (std::nothrow) ShopTableSprite();
        if (table == nullptr || !table->initWithFile(picture)) {
            delete table;
            return nullptr;
        }
        table->autorelease();
        return table;
    }

    // The base onExit runs first; the manager then forgets its nodes only if this sprite is still
    // its current table.
    void onExit() override {
        Sprite::onExit();
        InAppManager::getInstance()->tableLeftStage(this);
    }
};

/// Places a node by its bottom-left corner.
template <typename Item>
Item* placed(Item* item, const Vec2& position) {
    if (item != nullptr) {
        item->setAnchorPoint(Vec2::ZERO);
        item->setPosition(position);
    }
    return item;
}

/// A row's icon, texts and price colour; a label the font could not make is left out.
void fillRow(const InAppManager::Row& row, const char* icon, const std::string& amount, const std::string& price,
             const engine::Color3B& priceColour) {
    row.icon->setTexture(icon);
    if (row.amount != nullptr) row.amount->setString(amount);
    if (row.price != nullptr) {
        row.price->setString(price);
        row.price->setColor(priceColour);
    }
}

engine::Label* rowLabel(const Vec2& position) {
    // Anchored at (0.5, 0), so a row's label is centred horizontally on its x and sits on its y.
    engine::Label* label = engine::Label::createWithBMFont(kRowFont, "", engine::TextHAlignment::LEFT, 0, Vec2::ZERO);
    if (label != nullptr) {
        label->setAnchorPoint(Vec2(0.5f, 0.0f));
        label->setPosition(position);
    }
    return label;
}

} // namespace

InAppManager* InAppManager::getInstance() {
    // Created on first use and never freed, so the pointer stays usable for the whole program.
    static InAppManager* manager = new InAppManager();
    return manager;
}

InAppManager::InAppManager()
    : gameData_(GameDataManager::getInstance()), visibleSize_(engine::Director::getInstance()->getVisibleSize()) {}

void InAppManager::showShop(engine::Node* parent, int z, int tab) {
    // Opens only when no table is showing and closed_ is 1; a call while the shop is open is
    // ignored.
    if (table_ != nullptr || closed_ != 1 || parent == nullptr) return;
    // The table is created before any state changes, so a failed load leaves the manager closed
    // and untouched.
    ShopTableSprite* table = ShopTableSprite::create(kTablePicture);
    if (table == nullptr) {
        engine::logError("Shop: %s cannot be loaded; the shop stays closed", kTablePicture);
        return;
    }
    parent_ = parent;
    GameSharing::shopOpening();
    closed_ = 0;
    const Vec2 centre(visibleSize_.width / 2, visibleSize_.height / 2);
    const bool localised = gameData_->getLanguageIndex() != kLanguageOther;

    // A tap anywhere outside the table closes the pop-up.
    dimmingItem_ = engine::MenuItemImage::create(kDimmingPicture, kDimmingPicture, [this](engine::Ref*) { closeShop(); });
    dimmingItem_->setScale(kPopupScale);
    dimmingItem_->setPosition(centre);
    dimmingMenu_ = engine::Menu::create(dimmingItem_, nullptr);
    dimmingMenu_->setPosition(Vec2::ZERO);
    // Added at z - 1, under the table at z.
    parent_->addChild(dimmingMenu_, z - 1);

    table_ = table;
    table_->setPosition(centre);
    table_->setScale(kPopupScale);
    parent_->addChild(table_, z);
    // Korean and Japanese devices switch to the localised table picture; other devices keep the
    // default one.
    if (localised) table_->setTexture(gameData_->getLocalizedPath(kTablePicture));

    closeItem_ = placed(engine::MenuItemImage::create(kClosePicture, kClosePressedPicture,
                                                      [this](engine::Ref*) { closeShop(); }),
                        kClosePosition);
    buttonsMenu_ = engine::Menu::create(closeItem_, nullptr);
    buttonsMenu_->setPosition(Vec2::ZERO);
    table_->addChild(buttonsMenu_);

    // Both tabs start with their "on" pictures; the showGoldTab or showPremiumTab call at the end
    // of showShop replaces them.
    goldTab_ = placed(engine::MenuItemImage::create(kGoldOnPicture, kGoldOnPicture,
                                                    [this](engine::Ref*) { showGoldTab(); }),
                      kGoldTabPosition);
    premiumTab_ = placed(engine::MenuItemImage::create(kPremiumOnPicture, kPremiumOnPicture,
                                                       [this](engine::Ref*) { showPremiumTab(); }),
                         kPremiumTabPosition);
    buttonsMenu_->addChild(goldTab_);
    buttonsMenu_->addChild(premiumTab_);

    for (int i = 0; i < kRowCount; ++i) {
        const float x = kRowX[i];
        Row& row = rows_[i];
        row.icon = placed(engine::Sprite::create(), Vec2(x, kIconY));
        row.amount = rowLabel(Vec2(x + kLabelOffsetX, kAmountY));
        row.price = rowLabel(Vec2(x + kLabelOffsetX, kPriceY));
        for (engine::Node* node : {static_cast<engine::Node*>(row.icon), static_cast<engine::Node*>(row.amount),
                                   static_cast<engine::Node*>(row.price)}) {
            if (node != nullptr) table_->addChild(node);
        }
        // The buy buttons start without a callback; the tab shown at the end of showShop sets one.
        row.buy = placed(engine::MenuItemImage::create(kBuyPicture, kBuyPressedPicture), Vec2(x + kBuyOffsetX, kBuyY));
        buttonsMenu_->addChild(row.buy);
        if (localised) {
            row.buy->setNormalImage(engine::Sprite::create(gameData_->getLocalizedPath(kBuyPicture)));
            row.buy->setSelectedImage(engine::Sprite::create(gameData_->getLocalizedPath(kBuyPressedPicture)));
        }
    }

    // Any tab value other than kGoldTab opens the premium tab.
    if (tab == kGoldTab) {
        showGoldTab();
    } else {
        showPremiumTab();
    }
}

void InAppManager::showTabPictures(bool goldActive) {
    // The shown tab gets its "on" picture and the other tab its "off" picture, each passed through
    // the localised path.
    const std::string gold = gameData_->getLocalizedPath(goldActive ? kGoldOnPicture : kGoldOffPicture);
    const std::string premium = gameData_->getLocalizedPath(goldActive ? kPremiumOffPicture : kPremiumOnPicture);
    goldTab_->setNormalImage(engine::Sprite::create(gold));
    goldTab_->setSelectedImage(engine::Sprite::create(gold));
    premiumTab_->setNormalImage(engine::Sprite::create(premium));
    premiumTab_->setSelectedImage(engine::Sprite::create(premium));
}

void InAppManager::showGoldTab() {
    if (table_ == nullptr) return;
    showTabPictures(true);
    // Row i shows pack i + 1, because the shop tables are indexed 1..4.
    for (int i = 0; i < kRowCount; ++i) {
        fillRow(rows_[i], kGoldIcon, engine::StringUtils::format("x%d", gameData_->getGoldPackAmount(i + 1)),
                engine::StringUtils::format("@%d", gameData_->getGoldPackPrice(i + 1)), kGoldPriceColour);
        // Replaces the row's earlier callback, so after a tab switch each buy button buys from the
        // tab now shown.
        rows_[i].buy->setCallback([this, i](engine::Ref*) { buyGold(i); });
    }
}

void InAppManager::showPremiumTab() {
    if (table_ == nullptr) return;
    showTabPictures(false);
    for (int i = 0; i < kRowCount; ++i) {
        fillRow(rows_[i], kPremiumIcon, engine::StringUtils::format("x%d", gameData_->getZellPackAmount(i + 1)),
                gameData_->getZellPackPriceText(i + 1), kPremiumPriceColour);
        rows_[i].buy->setCallback([this, i](engine::Ref*) { buyPremiumPack(i); });
    }
}

void InAppManager::buyGold(int row) {
    engine::log("InappBuyGold : %d", row);
    const int price = gameData_->getGoldPackPrice(row + 1);
    // With too little premium currency nothing is bought, and the pop-up switches to the premium
    // tab.
    if (gameData_->getZell() < price) {
        showPremiumTab();
        return;
    }
    // Gold is credited first; the premium balance is then read again for the subtraction, and
    // showGoldTab redraws the rows.
    gameData_->setGold(saturatingAdd(gameData_->getGold(), gameData_->getGoldPackAmount(row + 1)));
    gameData_->setZell(gameData_->getZell() - price);
    showGoldTab();
}

void InAppManager::buyPremiumPack(int row) { GameSharing::buyProduct(row + 1); }

void InAppManager::closeShop() {
    // The fields are copied to locals first, because forgetNodes clears them before the nodes are
    // removed.
    engine::Node* parent = parent_;
    engine::Sprite* table = table_;
    engine::Menu* dimming = dimmingMenu_;
    // Forgotten first, so the table's leaving the stage is not taken for its screen's.
    forgetNodes();
    if (parent == nullptr) return;
    if (table != nullptr) parent->removeChild(table, true);
    if (dimming != nullptr) parent->removeChild(dimming, true);
}

void InAppManager::tableLeftStage(const engine::Sprite* table) {
    // Only the current table counts: after closeShop has already forgotten it, its leaving the
    // stage changes nothing.
    if (table == table_) forgetNodes();
}

void InAppManager::forgetNodes() {
    // Setting closed_ back to 1 is what lets showShop open the pop-up again.
    closed_ = 1;
    parent_ = nullptr;
    table_ = nullptr;
    goldTab_ = premiumTab_ = closeItem_ = dimmingItem_ = nullptr;
    buttonsMenu_ = dimmingMenu_ = nullptr;
    // Every row's node pointers go back to null along with the rest.
    rows_ = {};
}
