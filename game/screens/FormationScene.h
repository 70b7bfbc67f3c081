#pragma once
// FormationScene: the screen before every match. The two sides stand on their team tables
// (three featured players, two name lines, three values), the arrows choose the own formation
// (and in the two-player mode the second player's), a small pitch shows both formations, and
// start opens the match. It serves the four match modes of "SelectType": 0 league, 1 1P vs 2P,
// 2 1P vs CPU, 3 PVP. Every arrow press saves the formations at once; the first accepted back
// is final and blocks start. The prize of the coming match is fixed and saved while loading.

#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/Vec2.h"
#include "engine/scene/Layer.h"
#include "game/screens/MatchPrize.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/TeamTable.h"

#include <array>

namespace engine {
class Label;
class MenuItemSprite;
class Scene;
class Sprite;
} // namespace engine

class FormationScene : public engine::Layer {
public:
    static constexpr int kSpotCount = 11;
    /// `onChangeFormation`'s directions.
    static constexpr int kPreviousFormation = 1;
    static constexpr int kNextFormation = 2;

    static engine::Scene* createScene();
    static FormationScene* create();

    bool init() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    /// The own arrows (every mode) and the second player's (1P vs 2P only).
    void onChangeFormation(int direction);
    void onChangeSecondFormation(int direction);
    void onStart();
    void onBack();
    /// Redraws every marker: the own formation from the left, the opponent's from the right.
    void drawFormation(int ownFormationShown, int opponentFormationShown);
    /// PVP: drives the search every frame; fills the panel once the opponent is decoded.
    void pollOpponent(float deltaSeconds);
    void showOpponentTeam();

    // Nodes and state, open to the tests. The nodes belong to the node tree.
    ScreenFrame frame;
    engine::Layer* layerBackground = nullptr;
    engine::Layer* layerMain = nullptr;
    engine::Sprite* title = nullptr;
    engine::MenuItemSprite* nextButton = nullptr;
    engine::Sprite* ownTable = nullptr;
    engine::Sprite* opponentTable = nullptr;
    engine::Sprite* formationTable = nullptr;
    engine::Label* ownFormationLabel = nullptr;
    engine::Label* opponentFormationLabel = nullptr;
    TeamTableNodes ownTableNodes;
    TeamTableNodes opponentTableNodes;
    engine::Label* searchingLabel = nullptr;
    std::array<engine::Sprite*, kSpotCount> ownMarkers{};
    std::array<engine::Sprite*, kSpotCount> opponentMarkers{};

    int selectType = 0;
    int ownFormation = 0;       ///< league mode: "FormationType"
    int formationCount = 16;    ///< formations open to the own side in league mode
    int firstFormation = 0;     ///< exhibitions: "1pFormation"; PVP: the own formation
    int secondFormation = 0;    ///< exhibitions: "2pFormation"; PVP: the opponent's
    int opponentType = 0;       ///< league mode: "EnemyType"
    int opponentFormation = 0;  ///< league mode: "EnemyFormation"
    int opponentTier = 0;
    int tier = 0;
    int tierIndex = 0;
    int league = 0;
    int victory = 0;
    MatchPrize prize;
    TeamTableLook ownLook;
    TeamTableLook opponentLook;
    TeamTableTexts ownTexts;
    TeamTableTexts opponentTexts;
    bool leaving = false;

private:
    FormationScene() = default;

    // Loading (FormationSceneLoad.cpp).
    void loadTeams();
    void loadLeagueSides();
    void loadExhibitionSides();
    void loadPvpOwnSide();
    void fixMatchPrice(int leagueShown);

    // Building (FormationSceneLayout.cpp).
    void setupScreen();
    void setupTitle();
    void setupButtons();
    void setupTables();
    using ArrowHandler = void (FormationScene::*)(int direction);
    /// An arrow table at `x` above the middle; its arrows call `onArrow` (none when null).
    engine::Sprite* addArrowTable(float x, ArrowHandler onArrow);
    void showFormationNames();
    /// PVP: the searching table, the own codes reported and the poll started.
    void startOpponentSearch();

    void saveFormations();
};
