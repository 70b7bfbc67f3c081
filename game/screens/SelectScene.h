#pragma once
// SelectScene: the team selection. The 64 teams of the content table lie side by side on cards
// in a horizontal scroll view, one page of 8 per tier, with a tier counter that follows the
// scroll position and two arrows that jump a page. A pick starts a new campaign (mode 0) and
// leads to the career hub, or records the sides of an exhibition (1P vs 2P: two picks in a row;
// 1P vs CPU: one pick and the computer's draw) and leads to the formation screen. In the
// exhibition modes the teams above the best tier ever reached in a campaign are locked and open
// an explanation instead. The screen has no back button: only a pick leaves it.
//
// The definitions are split by job: SelectScene.cpp (life cycle, bar, back key),
// SelectSceneCards.cpp (scroll view, cards, tier counter and arrows, lock pop-up) and
// SelectScenePicks.cpp (what a pick does).

#include "engine/scene/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "game/match/GameContent.h"
#include "game/match/MatchEnums.h"
#include "game/screens/ExhibitionPicks.h"
#include "game/screens/ScreenFrame.h"

#include <array>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Scene;
class Sprite;
namespace extension {
class ScrollView;
}
} // namespace engine
class ScrollMenu;

class SelectScene : public engine::Layer, public engine::extension::ScrollViewDelegate {
public:
    /// The screen's one state: the pick progress, and the lock pop-up over it.
    enum class PickState : int {
        NONE = 0,              ///< nothing picked yet
        PICKED = 1,            ///< one pick made (the first player's in 1P vs 2P)
        SECOND_PICKED = 2,     ///< the second player's pick made (1P vs 2P)
        LOCK_POPUP = 10,       ///< the lock pop-up open over NONE
        LOCK_POPUP_PICKED = 11 ///< the lock pop-up open over PICKED
    };

    /// Points per card and per page of 8 cards; the container's width is 64 cards and a margin.
    static constexpr float kCardWidth = 304.0f;
    static constexpr float kContainerWidth = GameContent::kTeamCount * kCardWidth + 32.0f;

    // Creation.

    /// A new scene holding a new screen; the mode is "SelectType" as stored now.
    static engine::Scene* createScene();
    /// The screen, autoreleased; null when it cannot be made.
    static SelectScene* create();
    bool init() override;

    // Building, in the order init calls them.

    /// The tier counter at 1 and the bar's record.
    void loadRecord();
    void setupBackground();
    void scrollBackground();
    void setupScrollView();
    /// The bar (campaign only), the headings, the arrows and the 64 cards in their menu.
    void setupScreen();
    /// The card of team 0..63: its table with names, stats and three figures, and its button.
    void createTeamCards(int team);

    // Tier counter and arrows.

    /// Keeps the counter on the page under the view's left edge.
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;
    /// 1 the previous tier (from 1 to 8), 2 the next (from 8 to 1); jumps the view there.
    void onTierArrow(int direction);

    // Exhibition locks.

    /// A locked card's tap: the pop-up that explains the lock, when the state allows it.
    void showTierLockPopup();
    /// The pop-up's OK: back to the state under it.
    void closeTierLockPopup();

    // The pick (SelectScenePicks.cpp).

    void onTeamSelected(int team);

    // Frame.

    void onGoldPlus();
    void onZellPlus();
    /// The bar's amounts every 0.5 s (campaign only).
    void refreshAmounts();
    /// The back key closes the shop when it is open. Where every card is locked in an exhibition
    /// mode (no pick possible), it returns to the title instead.
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onExit() override;

    // What the screen shows; tests read it.

    MatchMode mode() const { return selectType; }
    PickState state() const { return pickState; }
    int tier() const { return shownTier; }
    bool isCardLocked(int team) const;
    engine::MenuItemSprite* cardButton(int team) const { return cards[team].button; }
    engine::Sprite* cardTable(int team) const { return cards[team].table; }
    const TeamCardHair& cardFigureHair() const { return cardHair; }
    engine::Label* tierText() const { return tierLabel; }
    engine::Menu* tierArrows() const { return arrowMenu; }
    engine::MenuItemSprite* arrowButton(int direction) const { return direction == 1 ? previousArrow : nextArrow; }
    engine::extension::ScrollView* cardView() const { return scrollView; }
    engine::Sprite* modeTitle() const { return modeHeading; }
    engine::Layer* popups() const { return popupLayer; }
    const ScreenFrame& screenFrame() const { return frame; }

private:
    SelectScene() = default;

    /// One team's card.
    struct TeamCard {
        engine::Sprite* table = nullptr;
        engine::MenuItemSprite* button = nullptr;
        bool locked = false;
    };

    /// Whether a pick in the current state and mode is possible at all; false only in an
    /// exhibition mode with every card locked.
    bool anyCardFree() const;
    /// The 1P vs 2P heading's picture after the first pick, and the first pick's mark on its card.
    void markFirstPick(int team);
    void startCampaign(int team);
    void pickTwoPlayers(int team);
    void pickVersusComputer(int team);

    ScreenFrame frame;
    engine::Layer* backgroundLayer = nullptr;
    engine::Layer* interfaceLayer = nullptr;
    engine::Layer* popupLayer = nullptr;
    engine::Layer* cardContainer = nullptr; // the scroll view's container

    MatchMode selectType = MatchMode::LEAGUE;
    PickState pickState = PickState::NONE;
    int shownTier = 1;
    /// "ExMAXTier" when the screen was built: the exhibition modes lock the tiers above it.
    int exMaxTier = 0;

    engine::Label* tierLabel = nullptr;
    std::array<TeamCard, GameContent::kTeamCount> cards{};
    /// The hair of the three figures drawn on every card: the players a pick gives the team.
    TeamCardHair cardHair{};
    ScrollMenu* cardMenu = nullptr;
    engine::Menu* arrowMenu = nullptr;
    engine::MenuItemSprite* previousArrow = nullptr;
    engine::MenuItemSprite* nextArrow = nullptr;
    engine::extension::ScrollView* scrollView = nullptr;
    engine::Sprite* modeHeading = nullptr;
};
