#pragma once
// MatchScene: the match list between the matches of leagues 1..8. A board of small team boxes
// shows the own bracket (or the own group while the league is in its group stage) with the
// teams already out in grey; a tap on a box opens that team's table (names, three figures in
// its colours with fresh random hair, three values), a tap elsewhere closes it. The wide boards
// scroll sideways. Next saves the next opponent and opens the formation screen; back returns to
// the career hub. The first accepted back or next is final.

#include "engine/foundation/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "game/screens/BracketRules.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/TeamTable.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Scene;
class Sprite;
class Touch;
namespace extension {
class ScrollView;
}
} // namespace engine

class InAppManager;

class MatchScene : public engine::Layer, public engine::extension::ScrollViewDelegate {
public:
    static constexpr int kBoxCount = 15;
    /// The system-font size of the team names in the boxes in Japanese.
    static constexpr float kJapaneseNameSize = 11;

    static engine::Scene* createScene();
    static MatchScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    /// The box hit test: a touch on a box shows its team's table, anywhere else clears it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Builds the table of `team` above box `box`; kNoTeamTag only clears it.
    void showTeamTable(int team, int box);
    void onBack();
    void onNext();

    // Nodes and state, open to the tests. The nodes belong to the node tree.
    ScreenFrame frame;
    engine::Layer* layerBackground = nullptr;
    engine::Layer* layerTop = nullptr;
    engine::Layer* container = nullptr; ///< the wide boards' scrolled content
    engine::Layer* layerTeamTable = nullptr;
    engine::extension::ScrollView* scrollView = nullptr;
    engine::Sprite* matchBoard = nullptr;
    engine::Sprite* groupHeading = nullptr;
    std::array<engine::Sprite*, kBoxCount> boxes{}; ///< by box number; a box's tag is its team
    engine::Sprite* teamTable = nullptr;             ///< the open team table, null when none
    TeamTableNodes teamTableNodes;
    int popupState = 0; ///< 1 once back or next was accepted

    std::string teamName1;
    std::string teamName2;
    std::string groupName;
    int selectLeague = 0;
    int subLeague = 0;
    int tier = 0;
    int layoutKind = 0;
    int victory = 0;
    int playerIndex = 0;
    int teamPower = 0;
    TeamTableTexts ownTexts;
    TeamTableLook ownLook;
    std::vector<TournamentSlot> slots;
    int nextEnemyType = 0;
    int nextEnemyFormation = 0;
    InAppManager* shop = nullptr;

private:
    MatchScene() = default;

    void loadLeague();
    void setupScreen();
    void setupScrollView();
    void refreshAmounts();
    void onGoldPlus();
    void onZellPlus();

    // The board (MatchSceneBoard.cpp).
    void drawLeagueTables(int kind);
    engine::Sprite* makeBox(const BracketBox& box);
    void labelBox(engine::Sprite* box, int team);
};
