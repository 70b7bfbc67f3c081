// The match screen's creation and life cycle: the fixed order of its set-up, the league's start
// bookkeeping, the music, the opening actions by mode, and the start-up callbacks.

#include "game/match/GameScene.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/foundation/ActionBlink.h"
#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/UserDefault.h"
#include "engine/rendering/TextureCache.h"
#include "engine/foundation/ActionAnimate.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/match/CharTextureManager.h"
#include "game/match/GameSceneNodes.h"
#include "game/match/MatchResult.h"
#include "game/match/Player.h"
#include "game/match/TutorialLines.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "game/shell/SaveKeys.h"

#include <new>

namespace {

// Layers of the screen, bottom to top.
constexpr int kPitchDepth = 0;
constexpr int kWeatherDepth = 1;
constexpr int kHudDepth = 2;

// Music: the first tune at once, the second after 1..10 s.
constexpr const char* kOpeningTune = "sound/bgm2.mp3";
// Replaces the opening tune when playMatchMusic runs; both tunes are played looping.
constexpr const char* kMatchTune = "sound/bgm3.mp3";
constexpr int kMatchTuneDelayLow = 1;
constexpr int kMatchTuneDelayHigh = 10;

// Opening actions.
constexpr float kKickOffBannerDelay = 1.0f;
// Used only in a league match whose tutorial is not done. The box comes 2 s after the kick-off
// banner is scheduled at 1 s.
constexpr float kTutorialBoxDelay = 3.0f;
constexpr float kAreaFadeSeconds = 0.5f;
// 1P vs 2P: the wait before advanceReadyCheck moves the ready check from step 0 to step 1.
constexpr float kReadyCheckDelay = 0.5f;

// The kick-off banner: two halves, the second fading in a quarter second after the first; both
// stand a second and fade out together 1.75 s after the start.
constexpr const char* kKickOffPictures[2] = {"eff/kickoff1.png", "eff/kickoff2.png"};
// Also the scale of the tutorial box, its label and the tap-to-continue picture.
constexpr float kBannerScale = 2.0f;
constexpr float kBannerFadeSeconds = 0.25f;
constexpr float kBannerStandSeconds = 1.0f;
// On the HUD layer, below the tutorial box (10) and its label (11).
constexpr int kBannerDepth = 1;
constexpr const char* kWhistle = "sound/whistle.WAV";

// The tutorial box.
constexpr float kTutorialBoxTopOffset = 140.0f;
// Both offsets are measured down from the visible height. The box's bottom-left corner sits 140
// points below the top, and the label's bottom-centre 84 points below it.
constexpr float kTutorialLabelTopOffset = 84.0f;
constexpr float kTutorialLabelX = 640.0f;
constexpr float kTutorialFontSize = 19.0f;
constexpr int kTutorialBoxDepth = 10;
constexpr int kTutorialLabelDepth = 11;
const engine::Vec2 kTapToContinuePosition(872, 8);
// Twelve blinks in three seconds: one blink every quarter second.
constexpr float kMarkerBlinkSeconds = 3.0f;
constexpr int kMarkerBlinks = 12;
// Counted from the box's appearance, so the touch guide comes 6 s after init.
constexpr float kTouchGuideDelay = 3.0f;

int savedInt(const SaveKey& key) {
    return engine::UserDefault::getInstance()->getIntegerForKey(key.name());
}

/// "SelectType" as a mode. A value no mode has is logged and played as 1P vs CPU, the mode that
/// reads only the content tables.
MatchMode savedMatchMode() {
    // Only values from LEAGUE's number up to PVP's number pass, and the cast back to MatchMode is
    // made only after that check.
    const int stored = savedInt(SaveKeys::kSelectType);
    if (stored >= static_cast<int>(MatchMode::LEAGUE) && stored <= static_cast<int>(MatchMode::PVP)) {
        return static_cast<MatchMode>(stored);
    }
    engine::logError("GameScene: SelectType %d names no match mode; playing 1P vs CPU", stored);
    return MatchMode::VERSUS_COMPUTER;
}

} // namespace

// The visible size and origin are read once here and kept for every later layout.
GameScene::GameScene() {
    engine::Director* director = engine::Director::getInstance();
    screen.visibleSize = director->getVisibleSize();
    screen.visibleOrigin = director->getVisibleOrigin();
    ball.motion.justKicked = true;
}

GameScene::~GameScene() {
    // Before the base: a figure's timed states are actions on its body that call back into it.
    teams.owned.clear();
    // The rolling animation is retained while set, so the screen drops its own reference here.
    if (ball.rollingAnimation != nullptr) {
        ball.rollingAnimation->release();
    }
}

engine::Scene* GameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    GameScene* layer = GameScene::create();
    // If either object is missing, nothing is added and null is returned.
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

GameScene* GameScene::create() {
    // nothrow new gives null instead of throwing; deleting null below is harmless.
    auto* layer = new (std::nothrow) GameScene();
    if (layer == nullptr || !layer->init()) {
        delete layer;
        return nullptr;
    }
    // Handed to autorelease only after init succeeds; a failed init deletes the object at once.
    layer->autorelease();
    return layer;
}

bool GameScene::init() {
    // A black full-screen colour layer under the three child layers.
    if (!LayerColor::initWithColor(engine::Color4B::BLACK)) {
        return false;
    }
    // Lets onKeyReleased receive key releases.
    setKeyboardEnabled(true);

    screen.pitchLayer = engine::Layer::create();
    screen.weatherLayer = engine::Layer::create();
    screen.hudLayer = engine::Layer::create();
    // Any missing layer fails init, and create then deletes the screen.
    if (screen.pitchLayer == nullptr || screen.weatherLayer == nullptr || screen.hudLayer == nullptr) {
        engine::logError("GameScene: cannot make the screen's layers");
        return false;
    }
    addChild(screen.pitchLayer, kPitchDepth);
    addChild(screen.weatherLayer, kWeatherDepth);
    addChild(screen.hudLayer, kHudDepth);

    // Read before setupTeams, which builds the teams by mode.
    screen.mode = savedMatchMode();
    setupTeams();

    // A mark left by an earlier trip to the background is not this match's.
    screen.dataManager = GameDataManager::getInstance();
    screen.dataManager->setHomeButton(0);
    // Every figure picture before the first figure.
    screen.textureCache = CharTextureManager::getInstance();
    screen.textureCache->loadTextures();

    // The stadium chooses the weather the weather set-up builds; the HUD needs the intruder
    // counts; the figures need the stadium, the ball and the mini-map, and start the world update.
    setupStadium();
    setupBall();
    setupWeather();
    setupHud();
    createCharacters();
    // Needs the shadow that setupBall made, so it must run after the ball set-up.
    updateRefereeTarget(ball.shadow->getPosition());

    // The sound setting is checked once, here. If sound is off, neither tune starts, even if the
    // setting changes later.
    if (screen.dataManager->isSoundOn()) {
        audio::SimpleAudioEngine::getInstance()->playBackgroundMusic(kOpeningTune, true);
        // For example, a draw of 4 starts the match tune 4 s in. It is scheduled by runAfter, so
        // stopping the screen's actions in onExit cancels it.
        const int delay = engine::randomInt(kMatchTuneDelayLow, kMatchTuneDelayHigh);
        runAfter(static_cast<float>(delay), [this] { playMatchMusic(); });
    }
    // Runs last, so its callbacks find the HUD, the ball and the figures already built.
    runStartUp();

    // -1 means no touch is tracked; nothing may aim with a stale id.
    flow.trackedTouchId = -1;
    return true;
}

void GameScene::runStartUp() {
    // No default branch: savedMatchMode has already reduced the mode to one of these four cases.
    switch (screen.mode) {
    // No kick-off banner is scheduled for this mode.
    case MatchMode::TWO_PLAYERS:
        // Nobody aims until both players have touched their areas.
        flow.state = MatchState::WAITING;
        // Fades area1P in over half a second; area2P is not faded here.
        hud.area1P->runAction(engine::FadeIn::create(kAreaFadeSeconds));
        runAfter(kReadyCheckDelay, [this] { advanceReadyCheck(); });
        break;
    case MatchMode::LEAGUE:
        runAfter(kKickOffBannerDelay, [this] { showKickOff(); });
        // The tutorial runs only while the saved IsTuto flag is false. It is scheduled after the
        // banner and puts the match in the TUTORIAL_BOX state at once.
        if (!engine::UserDefault::getInstance()->getBoolForKey(SaveKeys::kIsTuto.name())) {
            flow.state = MatchState::TUTORIAL_BOX;
            runAfter(kTutorialBoxDelay, [this] { showTutorialBox(); });
        }
        // Runs during init, before any play, so the start is written even if the match is left
        // early.
        bookLeagueStart();
        break;
    case MatchMode::VERSUS_COMPUTER:
    case MatchMode::PVP:
        // A touch may aim from the first frame, before the banner.
        runAfter(kKickOffBannerDelay, [this] { showKickOff(); });
        break;
    }
}

void GameScene::bookLeagueStart() {
    // Reads the four saved career values, derives the key writes and the league score from them
    // with leagueStartKeys, and applies the writes before the score goes to the leaderboard.
    CareerKeys before;
    before.lose = savedInt(SaveKeys::kLose);
    before.date = savedInt(SaveKeys::kDate);
    before.victory = savedInt(SaveKeys::kVictory);
    before.selectLeague = savedInt(SaveKeys::kSelectLeague);
    const LeagueStart start = leagueStartKeys(before);
    applyKeyWrites(start.writes);
    GameSharing::submitScore(start.leagueScore, kLeagueLeaderboard);
}

void GameScene::onEnter() {
    // The base class's enter runs first, before the listener is added.
    LayerColor::onEnter();
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    // Without a listener the screen gets no touches at all; entering still goes ahead.
    if (listener == nullptr) {
        engine::logError("GameScene: cannot make the touch listener");
        return;
    }
    // Swallowing keeps touches this screen takes from reaching other listeners.
    listener->setSwallowTouches(true);
    // Each callback forwards to the screen's own handler through the captured this pointer.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void GameScene::onExit() {
    // Order matters: the cache is emptied, then every schedule and action is stopped so no
    // runAfter callback can fire. After that the children go, leaving every node pointer in the
    // records invalid, and the base class's exit runs last.
    engine::Director* director = engine::Director::getInstance();
    director->purgeCachedData();
    director->getTextureCache()->removeAllTextures();
    unscheduleAllCallbacks();
    stopAllActions();
    removeAllChildren();
    LayerColor::onExit();
}

void GameScene::playMatchMusic() {
    audio::SimpleAudioEngine::getInstance()->playBackgroundMusic(kMatchTune, true);
}

void GameScene::showKickOff() {
    // The whistle plays only while effects are on.
    if (screen.dataManager->isFxOn()) {
        audio::SimpleAudioEngine::getInstance()->playEffect(kWhistle);
    }
    // Each kick-off starts at normal speed with the goal-line markers hidden.
    flow.timeScale = 1.0f;
    for (engine::Sprite* marker : pitch.goalLineMarkers) {
        marker->setOpacity(0);
    }
    using engine::DelayTime;
    using engine::FadeIn;
    using engine::FadeOut;
    using engine::RemoveSelf;
    using engine::Sequence;
    const engine::Vec2 centre = visibleCentre(screen.visibleOrigin, screen.visibleSize);
    // New sprites are made on every call, including after each break, and each one removes itself
    // when its sequence ends.
    engine::Sprite* first = screenPicture(kKickOffPictures[0]);
    engine::Sprite* second = screenPicture(kKickOffPictures[1]);
    for (engine::Sprite* half : {first, second}) {
        half->setScale(kBannerScale);
        half->setOpacity(0);
        half->setPosition(centre);
        screen.hudLayer->addChild(half, kBannerDepth);
    }
    // first waits one extra fade-time after fading in, matching second's opening delay. Both
    // therefore stand from 0.5 s, fade out from 1.5 s to 1.75 s, then remove themselves with
    // cleanup.
    first->runAction(Sequence::create(FadeIn::create(kBannerFadeSeconds), DelayTime::create(kBannerFadeSeconds),
                                      DelayTime::create(kBannerStandSeconds), FadeOut::create(kBannerFadeSeconds),
                                      RemoveSelf::create(true), nullptr));
    second->runAction(Sequence::create(DelayTime::create(kBannerFadeSeconds), FadeIn::create(kBannerFadeSeconds),
                                       DelayTime::create(kBannerStandSeconds), FadeOut::create(kBannerFadeSeconds),
                                       RemoveSelf::create(true), nullptr));
}

void GameScene::showTutorialBox() {
    // Hides the pause button while the tutorial box is up.
    hud.menu->setVisible(false);
    const float height = screen.visibleSize.height;

    tutorial.box = screenPicture("tutorial/tutobox.png");
    tutorial.box->setScale(kBannerScale);
    tutorial.box->setAnchorPoint(engine::Vec2::ZERO);
    tutorial.box->setPosition(0, height - kTutorialBoxTopOffset);
    screen.hudLayer->addChild(tutorial.box, kTutorialBoxDepth);

    // The box shows the first tutorial text; fitTutorialLine is applied before the label is added.
    tutorial.boxLabel = textLabel(tutorial.texts[0], screen.dataManager->getFontFile(), kTutorialFontSize);
    tutorial.boxLabel->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    tutorial.boxLabel->setScale(kBannerScale);
    tutorial.boxLabel->setPosition(kTutorialLabelX, height - kTutorialLabelTopOffset);
    fitTutorialLine(tutorial.boxLabel);
    screen.hudLayer->addChild(tutorial.boxLabel, kTutorialLabelDepth);

    // Added at opacity 0, so it starts invisible.
    tutorial.tapToContinue = screenPicture("tutorial/tap2con.png");
    tutorial.tapToContinue->setScale(kBannerScale);
    tutorial.tapToContinue->setAnchorPoint(engine::Vec2::ZERO);
    tutorial.tapToContinue->setPosition(kTapToContinuePosition);
    tutorial.tapToContinue->setOpacity(0);
    screen.hudLayer->addChild(tutorial.tapToContinue, kTutorialBoxDepth);

    // Points out the player's own (blue) team on the map.
    for (int i = 0; i < teams.teamSize; ++i) {
        hud.team1Markers[i]->runAction(engine::Blink::create(kMarkerBlinkSeconds, kMarkerBlinks));
    }
    runAfter(kTouchGuideDelay, [this] { showTutorialTouchGuide(); });
}

void GameScene::advanceReadyCheck() {
    // Only steps 0 and 2 advance. A call at step 1, 3 or 4 changes nothing, so a late call cannot
    // skip a step.
    if (flow.readyCheckStep == 0 || flow.readyCheckStep == 2) {
        ++flow.readyCheckStep;
    }
}
