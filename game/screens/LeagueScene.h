#pragma once
// LeagueScene: the league choice. Under the main bar a row of nine league buttons, 2800 points
// wide, scrolls sideways; each shows the best round reached in its league, locked leagues show
// their lock picture. The first accepted choice is final: league 0 goes straight to the
// formation screen against one first-tier club, leagues 1..8 are drawn in full and open the
// match list. Back (button or key) closes an open shop, else returns to the career hub.

#include "engine/foundation/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "game/screens/ScreenFrame.h"

#include <array>
#include <string>

namespace engine {
class Label;
class MenuItemSprite;
class Scene;
namespace extension {
class ScrollView;
}
} // namespace engine

class InAppManager;
class ScrollMenu;

class LeagueScene : public engine::Layer, public engine::extension::ScrollViewDelegate {
public:
    static constexpr int kLeagueCount = 9;
    /// The scrolled row's size, and the band at the bottom of the screen where a press counts.
    static constexpr float kRowWidth = 2800;
    static constexpr float kRowHeight = 1200;
    static constexpr float kPressBandHeight = 544;

    static engine::Scene* createScene();
    static LeagueScene* create();

    bool init() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    /// The callback of league button 0..8.
    void onLeagueSelected(int league);
    void onBack();

    // Nodes and state, open to the tests. The nodes belong to the node tree.
    ScreenFrame frame;
    engine::Layer* layerBackground = nullptr;
    engine::Layer* layerTop = nullptr;
    engine::Layer* container = nullptr;
    engine::extension::ScrollView* scrollView = nullptr;
    ScrollMenu* leagueMenu = nullptr;
    std::array<engine::MenuItemSprite*, kLeagueCount> leagueItems{};
    std::array<engine::Label*, kLeagueCount> roundLabels{};
    std::array<std::string, kLeagueCount> roundTexts;
    bool leagueChosen = false;
    int victory = 0;
    int playerIndex = 0;
    int unlockLeague = 0;
    InAppManager* shop = nullptr;

private:
    LeagueScene() = default;

    void loadRecord();
    void setupScrollView();
    void setupScreen();
    void createLeagueButton(int league);
    void refreshAmounts();
    void onGoldPlus();
    void onZellPlus();
};
