// The pause menu (back key, pause button, return from the background), the league's abandon
// pop-up, and quitting a match.

#include "game/match/GameScene.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Timer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameSceneNodes.h"
#include "game/match/MatchResult.h"
#include "game/screens/GameAfterScene.h"
#include "game/screens/LabelFit.h"
#include "game/screens/TitleScene.h"
#include "game/shell/GameDataManager.h"

namespace {

// The black background and both tables are drawn at double size.
constexpr float kPopupScale = 2.0f;
constexpr const char* kBlackBackground = "ui/blackbg.png";

// The pause menu: the table and what it carries, in the table's own points.
constexpr const char* kMenuTable = "ui/intable.png";
constexpr int kPauseBackgroundDepth = 1;
constexpr int kPauseTableDepth = 2;
// These positions are in the table's own points, since the title and the menu are children of the
// table.
const engine::Vec2 kPauseTitlePosition(160, 176);
const engine::Vec2 kResumePosition(80, 92);
const engine::Vec2 kSecondButtonPosition(80, 26);

// The abandon pop-up, over the menu.
constexpr const char* kPopupTable = "ui/popup_table.png";
constexpr int kAbandonBackgroundDepth = 3;
constexpr int kAbandonTableDepth = 4;
// Cancel and OK sit at the pop-up table's lower left and lower right, in the table's own points.
const engine::Vec2 kCancelPosition(4, 8);
const engine::Vec2 kOkPosition(272, 8);
const engine::Vec2 kFirstLinePosition(194, 123);
const engine::Vec2 kSecondLinePosition(194, 100);
constexpr float kAbandonFontSize = 19.0f;

/// The abandon pop-up's two lines by language index: Korean, Japanese, English.
constexpr const char* kAbandonLines[3][2] = {
    {"기권시 패배 처리 됩니다.", "정말 기권하시겠습니까?"},
    {"棄権すれば敗北になります。", "ほんとに、棄権しますか?"},
    {"If you abandon, you will lost the game.", "Are you sure you want to abandon?"},
};

constexpr const char* kMenuMusic = "sound/bgm1.mp3";
constexpr const char* kButtonSound = "sound/button1.wav";

} // namespace

// The back key opens the pause menu, or closes it again, in every state except the break between
// periods and the end of the match.
void GameScene::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*) {
    if (code == engine::EventKeyboard::KeyCode::KEY_BACK && flow.state != MatchState::PERIOD_BREAK &&
        flow.state != MatchState::MATCH_OVER) {
        showPauseMenu();
    }
}

// Also acts as a toggle: when the pause menu is already showing, the call resumes the match, and
// the aim is cleared before that check either way. Opening the menu pauses the director and saves
// the current state for resumeGame to restore.
void GameScene::showPauseMenu() {
    // Any aim in progress goes; the side whose turn it was may aim again after the pause. Whose
    // turn it is stays as it was: the computer's wait before its kick keeps the human out.
    flow.trackedTouchId = -1;
    aim.armed = false;
    ball.shadow->removeAllChildren();
    if (hud.ballMarker != nullptr) {
        hud.ballMarker->removeAllChildren();
    }
    aim.arrow = nullptr;
    aim.miniArrow = nullptr;
    unschedule(engine::selectorOf(&GameScene::swingAimArrow));
    if (flow.state == MatchState::PAUSE_MENU) {
        resumeGame();
        return;
    }
    // While the abandon pop-up is up, the match is already paused, so a back key here only clears
    // the aim.
    if (flow.state == MatchState::MATCH_OVER || flow.paused) {
        return;
    }
    engine::Director::getInstance()->pause();
    flow.paused = true;
    flow.savedState = flow.state;
    flow.state = MatchState::PAUSE_MENU;

    using namespace engine;
    GameDataManager* data = screen.dataManager;
    const Size visible = screen.visibleSize;
    hud.pauseBackground = screenPicture(kBlackBackground);
    hud.pauseBackground->setScale(kPopupScale);
    hud.pauseBackground->setPosition(visibleCentre(screen.visibleOrigin, visible));
    screen.hudLayer->addChild(hud.pauseBackground, kPauseBackgroundDepth);

    Sprite* table = screenPicture(kMenuTable);
    hud.pauseTable = table;
    const Size tableSize = table->getContentSize();
    table->setAnchorPoint(Vec2::ZERO);
    table->setScale(kPopupScale);
    // The doubled picture centred.
    table->setPosition(visible.width / 2 - tableSize.width, visible.height / 2 - tableSize.height);
    screen.hudLayer->addChild(table, kPauseTableDepth);

    Sprite* title = screenPicture(data->getLocalizedPath("ui/text_pause.png"));
    title->setAnchorPoint(Vec2(0.5f, 0.0f));
    title->setPosition(kPauseTitlePosition);
    table->addChild(title);

    MenuItemImage* resume = MenuItemImage::create(data->getLocalizedPath("ui/b_resume.png"),
                                                  data->getLocalizedPath("ui/b_resume_push.png"),
                                                  [this](Ref*) { resumeGame(); });
    MenuItemImage* second = MenuItemImage::create(data->getLocalizedPath("ui/b_abandon.png"),
                                                  data->getLocalizedPath("ui/b_abandon_push.png"),
                                                  [this](Ref*) { showAbandonPopup(); });
    // If either button cannot be made, the table stays up without buttons; the state is still
    // PAUSE_MENU, so the back key can still resume.
    if (resume == nullptr || second == nullptr) {
        return;
    }
    resume->setAnchorPoint(Vec2::ZERO);
    resume->setPosition(kResumePosition);
    second->setAnchorPoint(Vec2::ZERO);
    second->setPosition(kSecondButtonPosition);
    // Outside a league, the second button keeps its place but gets the quit pictures and calls
    // quitMatch instead of opening the pop-up.
    if (screen.mode != MatchMode::LEAGUE) {
        // Only a league is abandoned; any other match is simply left.
        second->setNormalImage(screenPicture(data->getLocalizedPath("ui/b_quit.png")));
        second->setSelectedImage(screenPicture(data->getLocalizedPath("ui/b_quit_push.png")));
        second->setCallback([this](Ref*) { quitMatch(); });
    }
    Menu* menu = Menu::create(resume, second, nullptr);
    menu->setPosition(Vec2::ZERO);
    table->addChild(menu);
}

// From the abandon pop-up, this only steps back to the pause menu and leaves the director paused;
// from the pause menu, it resumes the director and restores the saved state; in any other state,
// it does nothing.
void GameScene::resumeGame() {
    if (flow.state == MatchState::ABANDON_POPUP) {
        flow.state = MatchState::PAUSE_MENU;
        screen.hudLayer->removeChild(hud.abandonBackground, true);
        screen.hudLayer->removeChild(hud.abandonTable, true);
        hud.abandonBackground = nullptr;
        hud.abandonTable = nullptr;
        return;
    }
    if (flow.state != MatchState::PAUSE_MENU || !flow.paused) {
        return;
    }
    engine::Director::getInstance()->resume();
    flow.paused = false;
    flow.state = flow.savedState;
    hud.pauseTable->removeAllChildren();
    screen.hudLayer->removeChild(hud.pauseTable, true);
    screen.hudLayer->removeChild(hud.pauseBackground, true);
    hud.pauseTable = nullptr;
    hud.pauseBackground = nullptr;
}

// Opens only from the pause menu, drawn above it at depths 3 and 4; the match stays paused
// underneath.
void GameScene::showAbandonPopup() {
    if (flow.state != MatchState::PAUSE_MENU) {
        return;
    }
    flow.state = MatchState::ABANDON_POPUP;

    using namespace engine;
    GameDataManager* data = screen.dataManager;
    const Vec2 centre = visibleCentre(screen.visibleOrigin, screen.visibleSize);
    hud.abandonBackground = screenPicture(kBlackBackground);
    hud.abandonBackground->setScale(kPopupScale);
    hud.abandonBackground->setPosition(centre);
    screen.hudLayer->addChild(hud.abandonBackground, kAbandonBackgroundDepth);

    Sprite* table = screenPicture(kPopupTable);
    hud.abandonTable = table;
    table->setScale(kPopupScale);
    table->setPosition(centre);
    screen.hudLayer->addChild(table, kAbandonTableDepth);

    MenuItemImage* cancel = MenuItemImage::create(data->getLocalizedPath("ui/pb_cancel.png"),
                                                  data->getLocalizedPath("ui/pb_cancel_push.png"),
                                                  [this](Ref*) { resumeGame(); });
    MenuItemImage* ok = MenuItemImage::create(data->getLocalizedPath("ui/pb_ok.png"),
                                              data->getLocalizedPath("ui/pb_ok_push.png"),
                                              [this](Ref*) { quitMatch(); });
    if (cancel != nullptr && ok != nullptr) {
        cancel->setAnchorPoint(Vec2::ZERO);
        cancel->setPosition(kCancelPosition);
        ok->setAnchorPoint(Vec2::ZERO);
        ok->setPosition(kOkPosition);
        Menu* menu = Menu::create(cancel, ok, nullptr);
        menu->setPosition(Vec2::ZERO);
        table->addChild(menu);
    }

    const int language = data->getLanguageIndex();
    // Language indexes 0 and 1 pick their own lines; any other index gets the English pair.
    const char* const* lines = kAbandonLines[language == 0 || language == 1 ? language : 2];
    const Vec2 places[2] = {kFirstLinePosition, kSecondLinePosition};
    for (int k = 0; k < 2; ++k) {
        Label* line = textLabel(lines[k], data->getFontFile(), kAbandonFontSize);
        line->setColor(Color3B::BLACK);
        line->setPosition(places[k]);
        // Each line is fitted to the pop-up table's text width.
        fitLabel(line, Size(kPopupTableTextWidth, 0));
        table->addChild(line);
    }
}

// The director is resumed before the scene is replaced, because the pause menu had paused it. Menu
// music restarts only when sound is on, and the button sound plays only when effects are on.
void GameScene::quitMatch() {
    flow.state = MatchState::WAITING;
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    GameDataManager* data = screen.dataManager;
    audio::SimpleAudioEngine* sound = audio::SimpleAudioEngine::getInstance();
    if (data->isSoundOn()) {
        sound->stopBackgroundMusic();
        sound->playBackgroundMusic(kMenuMusic, true);
    }
    if (data->isFxOn()) {
        sound->playEffect(kButtonSound);
    }
    if (screen.mode != MatchMode::LEAGUE) {
        director->replaceScene(TitleScene::createScene());
        return;
    }
    // The league is lost; the loss was booked when the match started.
    applyKeyWrites({{&SaveKeys::kBuyCount, 0}, {&SaveKeys::kBuyCount2, 0}, {&SaveKeys::kLeagueResult, 2}});
    director->replaceScene(GameAfterScene::createScene());
}
