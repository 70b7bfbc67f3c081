#pragma once
// ManagerScene: the career hub, the screen a campaign returns to between its matches. It shows
// the record and the amounts in the main bar, the team's table (its two name lines, three figures
// in its colours and hair, its stats), the tier, and six training buttons with their prices; from
// here the team trains, and the start button goes on to the league choice, the match list or the
// formation screen by the state of the current league. A finished career (all nine leagues won,
// or the season's twelfth month reached) leaves at once for the ending or the closing story, and a
// training that lifts the team into a new tier is celebrated by a promotion pop-up.
//
// This header is the one list of the hub's members. Their definitions are split by job:
// ManagerScene.cpp (creation, life cycle, close handler, buttons, saving), ManagerSceneSetup.cpp
// (loading the career, the screen, the month banner, the figures' colours), ManagerSceneCareer.cpp
// (tier and prices, the career's end, the start button's routing, the promotion ceremony),
// ManagerSceneTraining.cpp (the training pop-up, training, its result, the amount refresh),
// ManagerSceneReview.cpp (the review request) and ManagerSceneColors.cpp (the colour and name
// pop-up: its tabs, sliders, stripe switches, name boxes and OK).
// Training changes the stats and counts in the screen only; `saveTeam` stores them when the hub
// is left for a game or the title.

#include "engine/foundation/Color.h"
#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBoxDelegate.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/TrainingRules.h"

#include <array>
#include <string>

namespace engine {
class Action;
class Label;
class Menu;
class MenuItemSprite;
class MenuItemToggle;
class Scene;
class Sprite;
namespace ui {
class EditBox;
}
} // namespace engine

class CharTextureManager;
class GameDataManager;
class InAppManager;

class ManagerScene : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    /// Which view is up (`popupState`).
    enum PopupState : int {
        LEAVING = 0, ///< start or main was pressed: the scene is being replaced
        MAIN_VIEW = 1,
        COLOR_POPUP = 2,
        TRAINING_POPUP = 3,
        TRAINING_RESULT = 4, ///< also the promotion ceremony
        REVIEW_POPUP = 5,
    };

    /// How `endCareer` ends a career.
    static constexpr int kAllLeaguesWon = 1;
    static constexpr int kSeasonOver = 2;
    /// `recolorTeam`'s modes: the hub's figures after the colour pop-up's OK, the pop-up's
    /// preview, and the hub's figures when the hub builds its screen.
    static constexpr int kRecolorApplied = 0;
    static constexpr int kRecolorPreview = 1;
    static constexpr int kRecolorSetup = 3;
    /// `colorTab`: the part a colour tab edits (its row of `myColor`), or the name tab.
    enum ColorTab : int {
        SKIN_TAB = 0,
        SHIRT_TAB = 1,
        TRUNKS_TAB = 2,
        NAME_TAB = 4,
    };
    /// Seconds from building the hub to the check of the career's end.
    static constexpr float kCareerCheckSeconds = 0.1f;
    /// Seconds the training result plays before it closes.
    static constexpr float kTrainingResultSeconds = 1.0f;
    /// Seconds of each picture of the training animation.
    static constexpr float kTrainingSecondsPerPicture = 0.1f;
    /// Calls of `animatePromotion` the ceremony lasts (3 s at 60 frames a second).
    static constexpr int kPromotionCalls = 180;

    // Creation, as every framed screen.

    /// A new scene holding a new hub; autoreleased.
    static engine::Scene* createScene();
    /// Autoreleased; null when the layer cannot be made.
    static ManagerScene* create();

    // Building and life cycle.

    bool init() override;
    /// Reads the career from the store; sets the tier and prices (and stores "Tier").
    void loadCareer();
    void setupBackground();
    void scrollBackground();
    /// The bar, the team and training tables and the bottom row on the main layer.
    void setupScreen();
    /// The banner of the month that begins, for months 1..11.
    void showMonthBanner();
    /// Registers the one-by-one touch listener (swallowing) whose handlers the colour pop-up
    /// gives their work.
    void onEnter() override;
    void onExit() override;
    /// The back key calls `closePopup`, except during the training result or the ceremony.
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    // The review request.

    /// After a won final with the third or fourth league open, until the player has accepted:
    /// the request a second later (end of the month banner).
    void offerReview();
    /// Opens the request; a hub pop-up still open defers it until the main view is back.
    void showReviewPopup();
    /// Records the acceptance, opens the review page and closes the request.
    void onReviewOk();

    /// The single close handler of every hub pop-up and of the back key.
    void closePopup();
    /// Enables or disables the ten buttons of the hub; the stat bounds then lock trainings again.
    void setButtonsEnabled(bool enabled);
    /// Writes the team's names, tier, stats, stripes and training counts.
    void saveTeam();
    /// Colours the colour pop-up's preview (`kRecolorPreview`) or the hub's three figures:
    /// after OK (`kRecolorApplied`: the edited skin only when it changed, and the edited
    /// stripes become the team's) or at set-up (any other mode: skin from `skinTones`).
    void recolorTeam(int mode);
    /// Nearest-pixel filtering for a figure's picture, so the pixel art stays sharp when scaled.
    static void sharpen(engine::Sprite* figure);

    // The colour and name pop-up.

    /// The colours button: opens the pop-up on the shirt tab.
    void showColorSettings();
    /// Shows the sliders of a colour tab with the knobs at the edited colour, and the preview.
    void showColorTab(int tab);
    /// OK of the pop-up: for 1 Zell, stores the names, colours, skin and stripes.
    void applyColors();
    /// The stripe switches: flip the edited choice and the preview's picture; nothing is stored.
    void toggleShirtStripes();
    void togglePantsStripes();
    /// The hub's touch listener, registered in `onEnter`: while the pop-up is open a touch
    /// picks a tab and every move drives a slider. A touch is always claimed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// The name boxes report here; their texts are read only when OK is pressed.
    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxEditingDidEnd(engine::ui::EditBox*) override {}
    void editBoxTextChanged(engine::ui::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::ui::EditBox*) override {}

    // Buttons.

    /// Plus buttons of the bar: in the main view only.
    void onGoldPlus();
    void onZellPlus();
    /// Never reached: the retire button is built hidden; retiring is done from the title.
    void onRetire();
    /// Saves the team and opens the screen the current league calls for.
    void onGameStart();
    /// Saves the team and returns to the title.
    void onMain();

    // Tier, career and promotion.

    /// The tier of the stat total and the two prices; stores "Tier", raises "ExMAXTier" and
    /// reports the total to the team-power leaderboard.
    void applyTier(int total);
    /// Ends the career when all leagues are won or the season is over.
    void checkCareerEnd();
    /// `kAllLeaguesWon` or `kSeasonOver`: writes the career's end and opens the ending or the
    /// closing story; any other type clears the career's keys and stays.
    void endCareer(int type);
    /// The promotion pop-up and its ceremony.
    void showPromotion();
    /// One frame of the ceremony; the delta is not used.
    void animatePromotion(float deltaSeconds);

    // Training.

    /// Opens the training pop-up of `kind` (0..5: kind / 2 the stat, kind % 2 normal).
    void showTraining(int kind);
    /// OK of the pop-up: 1 a normal training, any other value a special one.
    void trainPower(int normal);
    void trainSpeed(int normal);
    void trainStamina(int normal);
    /// The faster animation after OK (form 1 normal, 2 special), closed a second later.
    void playTrainingResult(int form);
    /// The bar's amounts, again every half second.
    void refreshAmounts();

    // Layers, added at z 0, 1, 2, 2 and 3.
    engine::Layer* layerBackground = nullptr;
    engine::Layer* layerMain = nullptr;
    engine::Layer* layerColorPopup = nullptr;
    engine::Layer* layerTrainingPopup = nullptr; ///< the training and the promotion pop-ups
    engine::Layer* layerReviewPopup = nullptr;

    int popupState = MAIN_VIEW;
    /// Background, main bar, record texts (month, wins, losses, amounts) and their refresh.
    ScreenFrame frame;
    GameDataManager* gameData = nullptr;
    InAppManager* inAppManager = nullptr;
    CharTextureManager* charTextures = nullptr;

    // The career as loaded.
    int win = 0;
    int lose = 0;
    int monthIndex = 0; ///< "Date" clamped to 0..11
    int unlockLeague = 0;
    bool isLeague = false;
    std::string name; ///< first line of the club's name
    std::string team; ///< second line
    int pow = 0;
    int speed = 0;
    int stamina = 0;
    int tier = 0;
    /// The tier last announced: "Tier" as stored when the hub loaded, then each promotion's.
    int announcedTier = 0;
    int buyCount = 0;  ///< normal trainings bought since the last league match
    int buyCount2 = 0; ///< special trainings bought
    int goldPrice = 0;
    int zellPrice = 0;

    // The team's looks.
    float myColor[3][3] = {};   ///< part (skin, shirt, trunks) by channel
    float skinTones[3][3] = {}; ///< the three featured players' skin colours
    int hairTypes[3] = {};
    int hairColors[3][3] = {};
    int stripe1 = 0; ///< 1 striped shirts
    int stripe2 = 0; ///< 1 striped trunks
    int editStripe1 = 0; ///< the colour pop-up's edited stripes, the team's once applied
    int editStripe2 = 0;
    bool skinChanged = false; ///< the skin slider moved during this visit
    std::string tierText;

    // The main view.
    engine::Sprite* teamTable = nullptr;
    std::array<engine::Sprite*, 3> teamBody{};
    std::array<engine::Sprite*, 3> teamShirt{};
    std::array<engine::Sprite*, 3> teamPants{};
    std::array<engine::Sprite*, 3> teamHair{};
    engine::Label* nameLabel = nullptr;
    engine::Label* teamLabel = nullptr;
    engine::Label* powLabel = nullptr;
    engine::Label* speedLabel = nullptr;
    engine::Label* staminaLabel = nullptr;
    engine::Label* tierLabel = nullptr;
    /// POW normal, POW special, SPEED normal, SPEED special, STEMINA normal, STEMINA special.
    std::array<engine::MenuItemSprite*, kTrainingKindCount> trainingButtons{};
    /// The index in `trainingButtons` (and `priceLabels`) of a training kind, and back: each
    /// stat lists its normal training (odd kind) before its special one (even kind).
    static constexpr int buttonOfKind(int kind) { return kind ^ 1; }
    std::array<engine::Label*, kTrainingKindCount> priceLabels{};
    engine::MenuItemSprite* retireButton = nullptr;
    engine::MenuItemSprite* colorButton = nullptr;
    engine::MenuItemSprite* startButton = nullptr;
    engine::MenuItemSprite* mainButton = nullptr;

    // The training pop-up; valid while it is open.
    int trainingStat = 0; ///< the stat the open pop-up trains: 0 POW, 1 SPEED, 2 STEMINA
    engine::Menu* trainingMenu = nullptr;
    engine::Sprite* trainingPicture = nullptr;
    engine::Action* trainingAnimation = nullptr; ///< not retained: the picture runs it
    std::array<engine::Label*, 6> statLabels{};  ///< before POW, SPEED, STEMINA, then after

    // The colour and name pop-up; valid while it is open.
    int colorTab = SHIRT_TAB;
    engine::Sprite* nameTab = nullptr;
    engine::Sprite* bodyTab = nullptr;
    engine::Sprite* shirtTab = nullptr;
    engine::Sprite* trunksTab = nullptr;
    engine::Sprite* previewBody = nullptr; ///< holds the preview's shirt and trunks
    engine::Sprite* previewShirt = nullptr;
    engine::Sprite* previewPants = nullptr;
    engine::Sprite* rgbPanel = nullptr;
    engine::Sprite* redKnob = nullptr;
    engine::Sprite* greenKnob = nullptr;
    engine::Sprite* blueKnob = nullptr;
    engine::Sprite* nameCaption = nullptr;
    engine::ui::EditBox* nameBox = nullptr; ///< the first name line
    engine::ui::EditBox* teamBox = nullptr; ///< the second
    engine::Sprite* stripesCaption = nullptr;
    engine::MenuItemToggle* shirtStripesToggle = nullptr;
    engine::MenuItemToggle* pantsStripesToggle = nullptr;
    engine::Menu* colorMenu = nullptr; ///< cancel and OK

    // The promotion pop-up.
    engine::Sprite* ceremonyBody = nullptr;
    engine::Sprite* ceremonyShirt = nullptr;
    engine::Sprite* ceremonyPants = nullptr;
    engine::Sprite* ceremonyHair = nullptr;
    int promotionCounter = 0;
    std::array<engine::Vec2, 6> hairOffsets{};

private:
    friend class ScreenFrame;
    ManagerScene() = default;

    /// The stats as the training rules take them.
    TeamStatValues stats() const { return {pow, speed, stamina}; }
    /// Locks the trainings the stat bounds close (their buttons disabled).
    void applyTrainingLocks();
    /// OK of the pop-up for the trained stat of `kind`.
    void train(int kind);
    /// The hub's stat, tier and price labels and the bar's amounts, after a training.
    void showTrainingChanges();
    /// The label texts of the prices.
    void showPrices();
    /// The tint of a row of `myColor` (skin red and green are 0..255, the rest fractions).
    engine::Color3B partTint(int part) const;
    /// The colour pop-up's four tab pictures, in the order touches test them.
    std::array<engine::Sprite*, 4> colorTabs() const { return {nameTab, bodyTab, shirtTab, trunksTab}; }
    /// Shows the tab's pictures on and the others off.
    void selectColorTab(int tab);
    /// The x on the colour layer of a knob at a slider value 0..1.
    float knobX(float value) const;
    /// The skin row of `myColor` for the skin slider's value (red and green by the skin curves).
    void setSkinValue(float value);
    /// The red and green knobs of the skin tab at the skin's red and green.
    void placeSkinKnobs();
};
