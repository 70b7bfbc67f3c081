#pragma once
// TitleScene: the hub the game comes back to. Its main view continues or starts a campaign and
// offers the exhibition modes, the options, the leaderboard and achievements, more games and,
// while a campaign runs, retirement; a first visit shows a touch guide that leaves only the
// campaign button working, the back key asks whether to quit, and a finished cloud restore
// restarts the game at the logo screen so the restored values are read again.
//
// A framed screen: background, main bar, refresh and clean-up come from ScreenFrame.

#include "engine/foundation/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "game/screens/ScreenFrame.h"

#include <array>
#include <string>

namespace engine {
class Label;
class Menu;
class MenuItem;
class MenuItemToggle;
class Scene;
class Sprite;
} // namespace engine

class CloudKeyTable;
class GameDataManager;
class InAppManager;
class WebviewManager;

class TitleScene : public engine::Layer {
public:
    /// Which pop-up is open (`popupState`).
    enum PopupState : int {
        MAIN_VIEW = 0,
        RETIRE_CONFIRM = 2,
        RETIRE_REWARD = 3,
        QUIT_POPUP = 4,
        EXHIBITION_MENU = 5,
        TEAM_REGISTRATION = 6,
        OPTIONS = 7,
        TOUCH_GUIDE = 8,
    };

    /// Seconds of each picture of the touch guide.
    static constexpr float kGuideSecondsPerPicture = 0.25f;

    // Creation, as every framed screen.

    /// A new scene holding a new title; autoreleased.
    static engine::Scene* createScene();
    /// Autoreleased; null when the layer cannot be made.
    static TitleScene* create();

    // Building and life cycle.

    /// Layers, record, background, then the main view (or the career-end road after a career
    /// ended) and the touch guide on a first visit. False only when the layer cannot be made.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    /// The back key calls `closeTopPopup`; every other key is ignored.
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    void loadRecord();
    void setupBackground();
    void scrollBackground();
    /// The main bar and the main menu on the menu layer.
    void showMainMenu();
    /// The bar's amounts, again every half second; then a finished cloud restore restarts the
    /// game at the logo screen.
    void refreshAmounts();
    /// The registration pop-up of the team whose career ended; built with the PVP registration.
    void showTeamRegistration();

    // Handlers of the main view; each ignores presses in the wrong popup state.

    /// Plus buttons of the bar: in the main view or the exhibition menu, while the web page is
    /// hidden.
    void onGoldPlus();
    void onZellPlus();
    /// The campaign button, in the main view or during the touch guide: the hub when a campaign
    /// runs, else the opening story.
    void onCampaign();
    /// The exhibition menu (which hides the more-games reward icon while it is open), the
    /// options and the retirement confirmation.
    void onExhibition();
    void showOptions();
    void showRetireConfirm();
    /// The web page, in the main view only and without a click; opening it pays a due reward.
    void onMoreGames();
    /// Tag 1 the leaderboard of the league score, any other the achievements; the views open
    /// once the Game Center service offers them.
    void onGameCenter(int tag);

    /// The exhibition menu's mode buttons (`onExhibitionMode`).
    enum ExhibitionMode : int { PVP_MODE = 1, ONE_PLAYER_VS_CPU_MODE = 2, ONE_PLAYER_VS_TWO_MODE = 3 };
    /// Heading and mode buttons on the menu layer; PVP only with a registered team.
    void showExhibitionMenu();
    /// Writes the mode's "SelectType" and opens its screen; other modes only click.
    void onExhibitionMode(int mode);

    /// The career-end road: retirement (OK of the confirmation), the registration's register
    /// button (for 5 of the premium currency), and the reward after the registration closes.
    void retireCareer();
    void registerPvpTeam();
    void showRetireReward();

    /// The single close handler of every pop-up and of the back key.
    void closeTopPopup();
    // The options pop-up: three settings saved at once, and the cloud backup.

    /// Each press has moved its toggle to the other picture; the handler writes the setting.
    void onToggleFx();
    void onToggleBgm();
    void onToggleEffect();
    /// Start the backup, which shows its own alerts; silent while the effects are off.
    void onCloudSave();
    void onCloudLoad();

    /// The quit pop-up, built only in popup state QUIT_POPUP.
    void showQuitPopup();
    /// Ends the director, and with it the program.
    void quitApp();

    // Layers, added at z 0, 1, 2 and 2 (options above the other pop-ups).
    engine::Layer* layerBackground = nullptr;
    engine::Layer* layerMenu = nullptr;
    engine::Layer* layerPopup = nullptr;
    engine::Layer* layerOptions = nullptr;

    int popupState = MAIN_VIEW;
    ScreenFrame frame;
    GameDataManager* gameData = nullptr;
    InAppManager* inAppManager = nullptr;
    CloudKeyTable* cloudKeyTable = nullptr;
    WebviewManager* webviewManager = nullptr;

    /// "isContinue" and "EventType" as `init` read them.
    bool isContinue = false;
    int eventType = 0;

    engine::Menu* mainMenu = nullptr;
    engine::MenuItem* campaignButton = nullptr;
    engine::MenuItem* exhibitionButton = nullptr;
    engine::MenuItem* retireButton = nullptr;
    engine::MenuItem* leaderboardButton = nullptr;
    engine::MenuItem* achievementsButton = nullptr;
    engine::Sprite* touchGuide = nullptr;
    engine::Sprite* exhibitionHeading = nullptr;
    engine::Menu* exhibitionMenu = nullptr;
    engine::MenuItem* pvpButton = nullptr;
    engine::MenuItem* onePlayerVsCpuButton = nullptr;
    engine::MenuItem* onePlayerVsTwoButton = nullptr;

    // The registration: name lines and "Tier %d" of the registered and the finished team.
    std::array<std::string, 3> previousTeamTexts;
    std::array<std::string, 3> newTeamTexts;
    int previousTier = 0;
    int newTier = 0;
    std::array<engine::Label*, 3> previousTeamLabels{};
    std::array<engine::Label*, 3> newTeamLabels{};
    float colourBuffer[3][3] = {};
    engine::MenuItem* registerButton = nullptr;
    /// The premium amount after the reward, shown when its pop-up closes.
    int rewardedZell = 0;

    /// The options pop-up's toggles, while it is open.
    engine::MenuItemToggle* fxToggle = nullptr;
    engine::MenuItemToggle* bgmToggle = nullptr;
    engine::MenuItemToggle* effectToggle = nullptr;

private:
    friend class ScreenFrame;
    TitleScene() = default;

    /// Whether the bar's plus buttons may open the shop now.
    bool acceptsPlusButtons() const;
    /// The guide's animated hand over the campaign button.
    void showTouchGuide();
    /// Back to the main view; the hidden menu stays until the screen is left.
    void closeExhibitionMenu();
    /// Hides or shows the more-games reward icon while a reward is due.
    void setRewardIconVisible(bool visible);
};
