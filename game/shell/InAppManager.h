#pragma once
// InAppManager: the shop pop-up the screens open over themselves from their gold and premium plus
// buttons. The gold tab sells gold packs for the premium currency; the premium tab starts a store
// purchase of a premium pack. It builds its nodes into whichever screen opened it and removes
// them when closed; the screens read its closed flag to decide whether their back key closes it.

#include "engine/foundation/Geometry.h"

#include <array>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
} // namespace engine

class GameDataManager;

/// Created on first use and never freed. One pop-up at a time: the table at the z-order asked
/// for and the dimming one below. The nodes belong to the screen's tree; the manager keeps plain
/// pointers to them while the pop-up is open, and none once it is closed, also when the screen
/// is replaced with the pop-up still open. Main thread only.
class InAppManager {
public:
    /// `showShop`'s tab that opens the gold packs; any other value opens the premium packs.
    static constexpr int kGoldTab = 1;
    static constexpr int kRowCount = 3;

    static InAppManager* getInstance();

    /// Opens the pop-up over `parent` (not retained), unless one is open.
    void showShop(engine::Node* parent, int z, int tab);
    /// Closes the pop-up; the flag becomes 1 either way.
    void closeShop();
    void showGoldTab();
    void showPremiumTab();
    /// A gold pack for the premium currency; with too little of it, only the premium tab shows.
    void buyGold(int row);
    /// Starts the store purchase of premium pack row + 1.
    void buyPremiumPack(int row);

    /// 1 while no pop-up is open, 0 while one is.
    int getClosedFlag() const { return closed_; }

    // The pop-up's parts, null while closed (tests look at them).

    struct Row {
        engine::Sprite* icon = nullptr;
        engine::Label* amount = nullptr;
        engine::Label* price = nullptr;
        engine::MenuItemSprite* buy = nullptr;
    };
    engine::Sprite* getTable() const { return table_; }
    engine::MenuItemSprite* getGoldTabItem() const { return goldTab_; }
    engine::MenuItemSprite* getPremiumTabItem() const { return premiumTab_; }
    engine::MenuItemSprite* getCloseItem() const { return closeItem_; }
    engine::MenuItemSprite* getDimmingItem() const { return dimmingItem_; }
    engine::Menu* getDimmingMenu() const { return dimmingMenu_; }
    const Row& getRow(int row) const { return rows_.at(row); }

    /// The table tells the manager it left the stage (removed, or gone with its screen).
    void tableLeftStage(const engine::Sprite* table);

private:
    InAppManager();

    /// Forgets every node of the pop-up and marks it closed.
    void forgetNodes();
    /// Both tab items' pictures for the active tab.
    void showTabPictures(bool goldActive);

    GameDataManager* gameData_;
    engine::Node* parent_ = nullptr;
    engine::Size visibleSize_;
    engine::Sprite* table_ = nullptr;
    engine::MenuItemSprite* goldTab_ = nullptr;
    engine::MenuItemSprite* premiumTab_ = nullptr;
    engine::MenuItemSprite* closeItem_ = nullptr;
    engine::MenuItemSprite* dimmingItem_ = nullptr;
    engine::Menu* buttonsMenu_ = nullptr;
    engine::Menu* dimmingMenu_ = nullptr;
    std::array<Row, kRowCount> rows_{};
    int closed_ = 1;
};
