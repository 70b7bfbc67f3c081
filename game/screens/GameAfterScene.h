#pragma once
// GameAfterScene: the ceremony after a league's final, on the stadium of that match drawn at
// four times its size. A won final: the eleven figures run laps in the team's colours, one with
// the trophy, under a placard with the league's name and a rain of confetti, one of them saying
// the victory line or naming the next league; at 4 s the league's prize is paid and shown with
// OK. A lost final: one figure mourns, says one of three lines at 1 s, OK shows at 3 s. OK leads
// to the ending (all leagues won), the closing story (the season's last month) or the hub.
//
// The figures are Player objects owned here and deleted when the screen leaves the stage; their
// body and shadow sprites live in the world layer. The camera is one Follow on the world layer,
// started by the first celebration update.

#include "engine/foundation/Color.h"
#include "engine/foundation/Vec2.h"
#include "engine/scene/LayerColor.h"
#include "game/screens/CeremonyRules.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
class Layer;
class MenuItemImage;
class Scene;
class Sprite;
} // namespace engine

class Player;

class GameAfterScene : public engine::LayerColor {
public:
    static constexpr float kWorldScale = 4;
    static constexpr int kConfettiCount = 180;
    static constexpr int kTeamSize = 11;
    /// Seconds from the start to the prize (victory), to the line and to OK (defeat).
    static constexpr float kPrizeSeconds = 4;
    static constexpr float kDefeatLineSeconds = 1;
    static constexpr float kDefeatOkSeconds = 2;
    /// "LeagueResult" of a won final.
    static constexpr int kLeagueWon = 1;

    static engine::Scene* createScene();
    static GameAfterScene* create();
    ~GameAfterScene() override;

    bool init() override;
    void onExit() override;

    void onOk();
    /// Every frame: the lap target, the camera's marker, the figures' pictures and steps.
    void updateCelebration(float delta);

    // Nodes and state, open to the tests. The nodes belong to the node tree.
    engine::Layer* layerWorld = nullptr;
    engine::Layer* layerOverlay = nullptr;
    engine::Sprite* stadium = nullptr;
    std::array<engine::Sprite*, 8> goalPosts{};
    engine::Sprite* ballMarker = nullptr;
    engine::Sprite* bubble = nullptr;
    engine::Label* bubbleLabel = nullptr;
    engine::Label* prizeLabel = nullptr;
    engine::Sprite* placard = nullptr;
    engine::MenuItemImage* okButton = nullptr;
    std::vector<std::unique_ptr<Player>> players; ///< in creation order; all of them celebrate
    bool okPressed = false;
    bool cameraStarted = false;

    int leagueResult = 0;
    int selectLeague = 0;
    int bgType = 1;
    int formationType = 0;
    int stripe1 = 0;
    int stripe2 = 0;
    engine::Color3B shirtColour;
    engine::Color3B trunksColour;
    std::string victoryLine;
    std::string nextLine;
    std::array<std::string, 3> defeatLines;
    CeremonyLap lap{};
    LapTarget target;

private:
    GameAfterScene() = default;

    void loadResult();
    void setupStadium();
    void createTeam();
    void addFigure(std::unique_ptr<Player> figure, const engine::Vec2& at);
    void showLosingPicture(Player& figure);

    // The timed steps (GameAfterSceneShow.cpp).
    void showVictory();
    void dropConfetti();
    void showPrize();
    void showDefeatLine();
    void showOkButton();
    void showBubble(Player& figure, const std::string& text);
    void stepWinner(Player& figure);
    void raiseDust(const Player& figure, const engine::Vec2& foot);

    /// The depth of a world sprite whose foot is at `y`: lower sprites cover higher ones.
    int depthAt(float y) const;
    engine::Vec2 stadiumSize_;
};
