#pragma once
// GameScene: the match screen. One full-screen layer in a scene of its own on which a whole match
// is played, from the kick-off banner to the result pop-up. It reads the mode of the match and
// everything else it needs from the saved values when it is built, builds the world, the HUD and
// the start-up sequence in `init`, and from then on runs on three kinds of time: the world update
// every frame, the team and ball updates every frame while the ball is in play, and one-shot
// actions (a wait, then a call bound to the screen) that stop with the screen's actions.
//
// This header is the one list of the screen's members. The state lives in plain records grouped
// by role, public so that every part of the match (and the tests) reads the same values; the
// operations are defined across files by job:
//   GameScene.cpp              creation, life cycle, start-up sequence, league start bookkeeping
//   GameSceneNodes.cpp         how pictures and labels are made (GameSceneNodes.h)
//   GameSceneSetupPitch.cpp    stadium, goals, the pitch's rectangles, ball and camera
//   GameSceneSetupWeather.cpp  the weather effects
//   GameSceneSetupHud.cpp      score bar, clock, mini-map, hints, pause button, touch areas
//   GameSceneSetupTeams.cpp    teams, figures, zones, kick-off taker, colours, referee target
//   GameSceneConditions.cpp    ball kind, intruders and the intruders' targets
//   GameSceneWorld.cpp         the per-frame world update, the weather's camera follow, mini-map
//   GameSceneTouch.cpp         touches, aiming, the celebration skip, ready check, tutorial guide
//   GameSceneKick.cpp          the release and the kick
//   GameSceneMovement.cpp      team movement
//   GameSceneIntruders.cpp     referee and intruder movement
//   GameSceneBall.cpp          the ball step, posts and crossbars, the stop of play; the speed,
//                              sound and wait-then-call helpers
//   GameSceneBallContact.cpp   the ball against figures, the hit effect, the runners stopped
//   GameSceneCollisions.cpp    figure against figure
//   GameSceneOutOfPlay.cpp     outs and goals, the goal celebration
//   GameSceneRestart.cpp       restarts, kick-offs after a goal and at a period's start
//   GameSceneSetPieces.cpp     throw-in, goal kick and corner placements, the full-time scatter
//   GameSceneComputer.cpp      the computer's turn
//   GameSceneClock.cpp         clock, halves, the ball wipe, game set
//   GameScenePause.cpp         pause menu, abandon, quit
//   GameSceneResult.cpp        result pop-up and the hand-back to the career
//
// Coordinates: the world is the pitch layer. A pitch unit is a pixel of the stadium picture (the
// pitch is W x H = 1620 x 945 pitch units, origin at the bottom left) and world points are pitch
// units times the pitch scale (4). HUD positions are design points of the screen (1280 wide).
//
// Ownership: layers, sprites, labels and menus are children of the screen's node tree and go with
// it; the records keep plain pointers to them, valid until `onExit` empties the tree. The figures
// are plain objects the screen owns (`TeamsRecord::owned`); the figure table and the lists only
// point at them. The character texture cache is loaded before the first figure and outlives them.
// Main thread only.

#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"
#include "engine/scene/LayerColor.h"
#include "game/match/BallContact.h"
#include "game/match/BallPhysics.h"
#include "game/match/Lineup.h"
#include "game/match/MatchConditions.h"
#include "game/match/MatchEnums.h"
#include "game/match/PitchGeometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animate;
class Event;
class Label;
class Layer;
class Menu;
class MenuItemImage;
class Node;
class Scene;
class Sprite;
class Touch;
} // namespace engine

class CharTextureManager;
class GameDataManager;
class PvpExchange;

class GameScene : public engine::LayerColor {
public:
    /// Figures per team; every loop over a team runs over this many.
    static constexpr int kTeamSize = 11;
    /// Figure-table entries: team 1 at 0..10, team 2 at 11..21 (10 and 21 keep goal), the referee.
    static constexpr int kFigureCount = 2 * kTeamSize + 1;
    static constexpr int kRefereeEntry = 2 * kTeamSize;
    /// Field players per team (team indexes 0..9).
    static constexpr int kFieldPlayers = kTeamSize - 1;
    /// Zone sizes around a field player's home spot: half-sides 200, 400, 600, 800, 1000 pitch units.
    static constexpr int kZoneSizes = 5;
    static constexpr int kWeatherSlots = 20;
    static constexpr int kLightningFlashes = 6;
    static constexpr int kWastebasketMarkers = 6;

    // Creation and life cycle (GameScene.cpp).

    /// A new scene holding a new screen; autoreleased. Null when the screen cannot be built.
    static engine::Scene* createScene();
    /// Autoreleased; null when `init` fails (then the object is deleted).
    static GameScene* create();
    /// Builds the whole screen from the saved values, in a fixed order (set-up steps below).
    bool init() override;
    /// Registers the touch listener (swallowing; began, moved, ended and cancelled).
    void onEnter() override;
    /// Drops cached data and every texture of the cache, stops every update and action of the
    /// screen and removes all its children; nothing scheduled runs afterwards.
    void onExit() override;
    /// Frees the figures.
    ~GameScene() override;

    // Start-up callbacks (GameScene.cpp), each run by an action after a wait.

    /// The second match tune; scheduled only while music was on at start.
    void playMatchMusic();
    /// The kick-off banner and whistle; also after each break.
    void showKickOff();
    /// The first league match's tutorial box, 3 s in.
    void showTutorialBox();
    /// 1P vs 2P ready check: step 0 becomes 1, step 2 becomes 3.
    void advanceReadyCheck();

    // Set-up, in the order init runs them.

    /// Formations, stripes, names and colours by mode; ball kind and intruders; tutorial texts.
    void setupTeams();
    /// Stadium (stored as "BGType"), weather kind, goals, goal-line markers, rectangles.
    void setupStadium();
    /// Ball, shadow, camera target and the pitch layer's follow.
    void setupBall();
    void setupWeather();
    /// Needs the team names, the scores and the intruder counts.
    void setupHud();
    /// Every figure placed and coloured, zones and home spots, the kick-off; starts the world
    /// update and leaves the match state READY. Needs the stadium, the ball and the mini-map.
    void createCharacters();
    /// A new referee target 50..150 points from `point` on each axis; again every 3 s around
    /// where the ball's shadow was when the wait began.
    void updateRefereeTarget(engine::Vec2 point);

    // Match conditions (GameSceneConditions.cpp).

    void rollBallKind(int league);
    void rollIntruders(int league);
    /// Target of drunkard `index` entering at `from` on `route` (1 or 2).
    void pickTouchlineTarget(int index, const engine::Vec2& from, int route);
    /// Target of cyclist `index`.
    void pickEndlineTarget(int index, const engine::Vec2& from, int route);

    // World (GameSceneWorld.cpp).

    /// One frame of housekeeping: animation and depth, weather motion, stuns, the match-over
    /// camera, the return from the background. `dt` is not used.
    void updateWorld(float dt);
    /// Keeps the overlay of sunshine, dark and thunderstorm over the followed node and leans the
    /// lightning with the ball; callers ask only for those three kinds.
    void followCamera(engine::Node* followed);
    void updateMiniMap();
    /// Removes a finished kick effect from the pitch layer.
    void removeEffectNode(engine::Node* node);
    /// Arms the ball's collision checks again.
    void enablePostCollision();

    // Touches, aiming and the kick (GameSceneTouch.cpp, GameSceneKick.cpp).

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void swingAimArrow(float dt);
    void kickBall(float direction, float power);
    void showTutorialTouchGuide();

    // Movement and the ball (GameSceneMovement.cpp, GameSceneBall.cpp, GameSceneComputer.cpp).

    void updateTeams(float dt);
    void updateBall(float dt);
    bool checkPostBounds();
    void checkBallHitsPlayers();
    void showHitEffect(const engine::Vec2& position, int z);
    /// The crash, and three times in ten a scream, while effects are on.
    void playCrash();
    void showDamageLabel(Player* figure);
    void checkPlayerCollisions();
    void playComputerTurn();
    float computeShotPower(float dx);

    // Rules, clock, pause and result (GameSceneRestart.cpp, GameSceneClock.cpp, GameScenePause.cpp,
    // GameSceneResult.cpp).

    bool checkOutOfPlay();
    void showGoalEffect();
    void resetPositions();
    void placeThrowIn();
    void placeGoalKick();
    void placeCornerKick();
    void placeTeamsInFormation(int skip1, int skip2);
    void scatterTeamsAtFullTime();
    void restartAfterGoal();
    void updateClock();
    void showHalfTime(int kind);
    void showGameSet();
    void playSceneBallWipe(int kind);
    void showHalfTimeLoading();
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) override;
    void showPauseMenu();
    void resumeGame();
    void showAbandonPopup();
    void quitMatch();
    void showResultPopup();
    void onLeagueWonOk();
    void onResultOk();
    void onLeagueLostOk();

    // State.

    /// The screen, its layers and the services it keeps.
    struct ScreenRecord {
        engine::Size visibleSize;   ///< design points, from the director at construction
        engine::Vec2 visibleOrigin;
        engine::Layer* pitchLayer = nullptr;   ///< the world; depth 0; follows the camera
        engine::Layer* weatherLayer = nullptr; ///< screen-fixed rain and fog; depth 1
        engine::Layer* hudLayer = nullptr;     ///< depth 2
        float pitchScale = 4.0f; ///< world points per pitch unit; the drawing scale of the world
        MatchMode mode = MatchMode::LEAGUE; ///< "SelectType" as init read it
        GameDataManager* dataManager = nullptr;
        CharTextureManager* textureCache = nullptr;
        PvpExchange* pvp = nullptr; ///< PVP matches only
    };

    /// The phase of play and whose turn it is.
    struct FlowRecord {
        MatchState state = MatchState::WAITING; ///< READY once the figures exist
        MatchState savedState = MatchState::WAITING; ///< what the pause menu replaced
        BallOutState ballOut = BallOutState::NONE;
        float timeScale = 1.0f; ///< 2 while a finger is held in play, 0.5 in slow motion
        int score1 = 0;
        int score2 = 0;
        bool team1ScoredLast = false;
        int trackedTouchId = 0; ///< the aiming touch; -1 (none) from the end of init
        bool paused = false;
        bool goalTouchHandled = false; ///< the touch that skips a goal celebration came
        int turnOwner = 1;       ///< 1P vs 2P: 1 player 1 (team 1), 2 player 2 (team 2)
        int readyCheckStep = 0;  ///< 1P vs 2P, 0..4
        float restartDelay = 0.5f; ///< seconds added to restart waits
    };

    /// The match clock and its periods.
    struct ClockRecord {
        float clock = 0.0f; ///< 3600 units a displayed minute
        bool running = true;
        bool periodEndReady = false; ///< time is up and play has stopped since
        int period = 1; ///< 1 first half (and extra time), 2 second half
    };

    /// Aiming and the kicker.
    struct AimRecord {
        engine::Vec2 touchStart; ///< the tracked touch's start, in the pitch layer's coordinates
        engine::Vec2 lastRawTouch; ///< 1P vs 2P: the last touch in screen points
        bool armed = true;          ///< this touch may still start an aim
        bool humanMayAim = true;    ///< a human side has the turn
        bool kickOffSideFree = true;
        int kickOffChosenSide = 1;  ///< 1 ball goes left, 2 right
        int kickOffCurrentSide = 1;
        float dragAngle = 0.0f;
        float kickDirection = 0.0f;
        float kickPower = 0.0f;
        bool swingUp = true;
        float loft = 45.0f; ///< degrees; the next kick's elevation
        int kickerIndex = 0; ///< 0..10 in the kicking team
        /// The side that last had the ball, which kicks next: 1 defends the left goal, 2 the right.
        int lastTouchSide = 0;
        int kickOffTaker1 = 0; ///< team index of each team's kick-off taker
        int kickOffTaker2 = 0;
        engine::Sprite* arrow = nullptr;     ///< child of the ball's shadow while aiming
        engine::Sprite* miniArrow = nullptr; ///< child of the mini-map's ball marker
    };

    /// The ball and its flight.
    struct BallRecord {
        engine::Sprite* ball = nullptr;
        engine::Sprite* shadow = nullptr; ///< its position is the ball's spot on the ground
        engine::Sprite* cameraTarget = nullptr; ///< invisible; the pitch layer keeps it centred
        int kind = 1; ///< row of the ball-kind table; drawn at set-up, 5 in extra time
        /// Velocity, vertical speed, gravity step, time since the kick, spin, bounce pair,
        /// grounded and just-kicked flags, landing spot.
        BallMotion motion;
        bool collisionArmed = true; ///< posts, bounds and figures are tested only while set
        bool held = false;          ///< a figure has the ball; nobody runs
        /// Where play last stopped: the ball's ground point, or for a ball that left the world
        /// the nearest point of the band or end zone it went out over.
        engine::Vec2 outSpot;
        engine::Rect hitRect;
        /// The kick's rolling animation on the ball sprite (action tag 2); retained while set,
        /// released by the screen when it replaces it and when it is destroyed.
        engine::Animate* rollingAnimation = nullptr;
    };

    /// The stadium and the world's fixed pieces.
    struct PitchRecord {
        /// One goal's four pictures.
        struct Goal {
            engine::Sprite* net = nullptr;       ///< "test/goalpost1.png": net and crossbar
            engine::Sprite* lowerPost = nullptr; ///< "test/goalpost2.png"
            engine::Sprite* floor = nullptr;     ///< "test/goalpost3.png", under everything
            engine::Sprite* upperPost = nullptr; ///< "test/goalpost4.png"
        };

        int stadium = 1; ///< 1..8; 5..8 are the night grounds
        engine::Sprite* stadiumSprite = nullptr;
        engine::Size size; ///< W x H, the stadium picture's content size in pitch units
        Goal rightGoal;
        Goal leftGoal; ///< mirrored
        engine::Sprite* goalLineMarkers[2] = {}; ///< left, right; shown at opacity 255
        PitchZones zones;
        /// The node the pitch layer's follow keeps centred, so a follow is started only when it
        /// changes. That follow is the only action the pitch layer runs: a new one stops them all.
        engine::Node* followed = nullptr;
    };

    /// The weather effect of the match.
    struct WeatherRecord {
        // Sprite slots by kind: sunshine and dark the overlay; clouds 0..count - 1; rain the
        // sheet, its upper copy, the fog sheet and its side copy; fog the sheet and its copy in
        // the fog slots; thunderstorm the dark overlay, six flashes and the glow.
        static constexpr int kOverlay = 0;
        static constexpr int kRainSheet = 0;
        static constexpr int kRainSheetCopy = 1;
        static constexpr int kFogSheet = 2;
        static constexpr int kFogSheetCopy = 3;
        static constexpr int kFirstFlash = 1;
        static constexpr int kGlow = 7;
        // Speed slots: the rain's angle (degrees, 0) and fall, the sheets' drift, the glow's speed.
        static constexpr int kRainAngle = 0;
        static constexpr int kRainFall = 1;
        static constexpr int kSheetDrift = 2;
        static constexpr int kGlowSpeed = 0;

        WeatherKind kind = WeatherKind::NONE;
        engine::Sprite* sprites[kWeatherSlots] = {};
        engine::Size overlaySize; ///< world points
        engine::Vec2 overlayPosition; ///< kept by the ball step for the sunshine's parallax
        float speeds[kWeatherSlots] = {};  ///< clouds: each cloud's x speed
        float windDrift = 0.0f; ///< y drift common to all clouds
        int direction = 0;      ///< kDriftTowardsLeft or kDriftTowardsRight
        int cloudCount = 0;
        float cloudBaseHeights[kWeatherSlots] = {};
        float cloudDrifts[kWeatherSlots] = {};
        engine::Vec2 lightningSpots[kLightningFlashes]; ///< the flashes' base spots
    };

    /// Each field player's home spot and zones, per period (index 0 first half).
    struct FieldZones {
        engine::Vec2 homeSpots[2];
        /// Squares centred on the home spot, half-sides 200 .. 1000 pitch units.
        engine::Rect squares[2][kZoneSizes];
    };

    /// The teams, the referee and the intruders.
    struct TeamsRecord {
        int teamSize = kTeamSize;
        /// Every figure the screen made; the table and the lists below point into it.
        std::vector<std::unique_ptr<Player>> owned;
        Player* figures[kFigureCount] = {};
        std::vector<Player*> team1; ///< the same 11 figures as the table, in index order
        std::vector<Player*> team2;
        std::vector<Player*> drunkards;
        std::vector<Player*> cyclists;
        std::vector<Player*> dogs;
        std::vector<Player*> wastebaskets;
        IntruderCounts intruders;
        Player* dogTarget = nullptr; ///< after a goal, the scorer
        int formation1 = 0; ///< rows of the formation tables, checked when read
        int formation2 = 0;
        float teamColours[3][3] = {}; ///< league: "MyColor%d%d", rows skin, shirt, trunks; 0..1
        int shirtStripe1 = 0; ///< 0 plain, 1 striped
        int trunksStripe1 = 0;
        int shirtStripe2 = 0;
        int trunksStripe2 = 0;
        std::string city1, name1, city2, name2;
        int opponentTeam = 0;    ///< league: "EnemyType", checked
        int exhibitionTeam1 = 0; ///< "1pType", checked
        int exhibitionTeam2 = 0; ///< "2pType", checked
        // Skin tones per team index of the sides the screen tints: the opponent (league, PVP),
        // and both exhibition teams (1P vs 2P, 1P vs CPU).
        SkinTone opponentSkin[kTeamSize];
        SkinTone team1Skin[kTeamSize];
        SkinTone team2Skin[kTeamSize];
        FieldZones zones1[kFieldPlayers];
        FieldZones zones2[kFieldPlayers];
        int zoneChoice = 3; ///< which of the zone sizes team movement uses, counted from 1
        engine::Vec2 refereeTarget;
    };

    /// The heads-up display.
    struct HudRecord {
        engine::Sprite* scoreBar = nullptr;
        engine::Label* clockLabel = nullptr;
        engine::Label* team1Name = nullptr;
        engine::Label* team2Name = nullptr;
        engine::Label* scoreLabel = nullptr; ///< child of the score bar
        engine::Sprite* miniMap = nullptr;
        std::vector<engine::Sprite*> team1Markers; ///< team size each, in team-index order
        std::vector<engine::Sprite*> team2Markers;
        engine::Sprite* ballMarker = nullptr;
        engine::Sprite* refereeMarker = nullptr;
        std::vector<engine::Sprite*> cyclistMarkers;
        std::vector<engine::Sprite*> drunkardMarkers;
        std::vector<engine::Sprite*> dogMarkers;
        engine::Sprite* wastebasketMarkers[kWastebasketMarkers] = {};
        engine::Sprite* fastForward = nullptr;
        engine::Sprite* turnBanner1 = nullptr;
        engine::Sprite* turnBanner2 = nullptr;
        engine::Sprite* cancelHint = nullptr;
        engine::Sprite* wrongDirectionHint = nullptr;
        engine::Menu* menu = nullptr; ///< holds the pause button; hidden during the tutorial
        engine::MenuItemImage* pauseButton = nullptr;
        // 1P vs 2P only.
        engine::Sprite* touchMarker = nullptr;
        engine::Sprite* area1P = nullptr;
        engine::Sprite* area2P = nullptr;
        // Made later by their operations.
        engine::Sprite* goalEffects[3] = {};
        engine::Node* loadingNodes[3] = {}; ///< background, picture, tip
        engine::Sprite* pauseBackground = nullptr;
        engine::Sprite* pauseTable = nullptr;
        engine::Sprite* abandonBackground = nullptr;
        engine::Sprite* abandonTable = nullptr;
    };

    /// The first league match's tutorial.
    struct TutorialRecord {
        int step = 0; ///< 0..5
        std::string texts[3]; ///< in the device language; line 1 in the box, 2 and 3 with the guide
        engine::Sprite* box = nullptr;
        engine::Label* boxLabel = nullptr;
        engine::Sprite* tapToContinue = nullptr;
        engine::Label* line2 = nullptr;
        engine::Label* line3 = nullptr;
        engine::Sprite* touchGuide = nullptr;
    };

    ScreenRecord screen;
    FlowRecord flow;
    ClockRecord clock;
    AimRecord aim;
    BallRecord ball;
    PitchRecord pitch;
    WeatherRecord weather;
    TeamsRecord teams;
    HudRecord hud;
    TutorialRecord tutorial;

protected:
    /// The values at creation; takes the director's visible size and origin.
    GameScene();

private:
    /// Writes the league's start: the match counts as lost until it is won, the month moves on,
    /// and the league progress goes to its leaderboard.
    void bookLeagueStart();
    /// Starts the screen's opening actions by mode.
    void runStartUp();

    // Parts of the set-up.
    void readLeagueTeams();
    void readPvpTeams();
    void readExhibitionTeams();
    void createGoal(PitchRecord::Goal& goal, bool left);
    void createGoalLineMarkers();
    void createOverlay(const char* picture, bool additive);
    void createClouds();
    void createRain();
    void createFog();
    /// The fog sheet of the rain or the fog, with its copy beside it.
    void createFogSheet(const char* picture);
    void createThunderstorm();
    void createMiniMapMarkers();
    void createTwoPlayerAreas();
    Player* addFigure(PlayerType type, int index, int side, int shirtStripe, int trunksStripe);
    void createIntruders();
    void placeFieldPlayers(const std::vector<Player*>& team, int formation, bool firstTeam);
    void placeKickOff();
    void colourTeams();

    // Parts of the world update.
    void animateFigures();
    void moveWeather();
    void countDownStuns();
    void followLeadersAtFullTime();
    void checkBackgroundReturn();

    /// Puts a figure's body and shadow on the pitch layer, at the body's depth and at depth 1.
    void addToPitch(Player* figure);
    /// Makes the pitch layer follow `node` unless it already does. A follow started for another
    /// node stays on the layer but steps before the new one, so the newest decides.
    void followNode(engine::Node* node);

    // Kicking, the ball in play and running figures: touches and aiming (GameSceneTouch.cpp),
    // the release and the kick (GameSceneKick.cpp), the ball step with posts and camera
    // (GameSceneBall.cpp), the ball against figures (GameSceneBallContact.cpp), the teams'
    // movement (GameSceneMovement.cpp), the referee's and intruders' (GameSceneIntruders.cpp).

    /// A touch the system takes back ends like a lifted finger that releases no kick.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    /// Forgets the tracked touch; true when `touch` was it and an aim or a fast-forward may end.
    bool endTrackedTouch(engine::Touch* touch);
    /// Removes the arrows and the swing; the touch can start no other aim.
    void dropAim();
    /// Team 1, or team 2 while player 2 has the turn in 1P vs 2P: the side that aims.
    const std::vector<Player*>& aimingTeam() const;
    /// Figure `index` of the team whose side is `side` (1 defends the left goal) in this period.
    Player* figureOfSide(int side, int index) const;
    /// The side (1 left goal, 2 right goal) team 1 (`firstTeam`) or team 2 defends in this period.
    int sideOfTeam(bool firstTeam) const;
    void armTouch(const engine::Vec2& location);
    void readyCheckTouch(float touchX);
    void startAim();
    void endTutorial();
    void updateAim(const engine::Vec2& point);
    void chooseKickOffSide(const engine::Vec2& point);
    void holdThrowInBall(const engine::Vec2& point);
    void removeAimArrows();
    void releaseKick();
    /// Puts the ball on the ground beside `kicker`'s feet, left or right of him.
    void placeBallBeside(const Player* kicker, bool left);
    void startKickEffect(bool left);
    void showStaminaGauges(bool shown);
    void startRollingAnimation(bool upScreen, float frameSeconds);
    /// Time scale 1: the fast-forward sign and the goal-line markers hidden.
    void backToNormalSpeed();
    void showGoalLineMarkers(bool shown);
    /// Plays a match sound while the effects setting is on.
    void playMatchSound(const std::string& file);
    /// One of `count` numbered sounds (`pattern` holds a %d), drawn 1..count, while effects are on.
    void playOneOfSounds(const char* pattern, int count);
    /// A wait, then `call`, run on the screen so that stopping its actions cancels it.
    void runAfter(float seconds, const std::function<void()>& call);

    BallPose ballPose() const;
    BallConditions ballConditions() const;
    void showBallPose(const BallPose& pose);
    void moveCamera(const engine::Vec2& ballPlace);
    void followScorer();
    void orderBallAndGoals();
    void reboundFromPost();
    void stopPlayForOut();
    void stopBallAtFullTime();

    BallContact scanForContact(Player* figure);
    void punchBall(Player* keeper, bool firstTeam);
    void knockDown(Player* figure, bool firstTeam);
    void takeBall(Player* figure, bool firstTeam, bool caught);
    /// The ball sent back off a figure or a post: x reversed, both ground speeds cut by 0..30 %.
    void deflectBall();
    void showTurnBanner(bool firstTeam);
    /// Every running team figure, the referee and the intruders stand.
    void stopRunners();
    /// The referee, the drunkards and cyclists, and running dogs stand.
    void stopOffTeamRunners();

    void moveTeamFigure(Player* figure, bool firstTeam);
    void moveFieldPlayer(Player* figure, bool firstTeam);
    void moveGoalkeeper(Player* figure, bool firstTeam);
    void moveCelebrator(Player* figure, const std::vector<Player*>& team);
    void afterTeamRun(Player* figure);
    void raiseDust(const Player* runner);
    void moveReferee();
    void moveCrossers(bool cyclists);
    void moveDogs();
    void faceTowards(Player* figure, float x);

    // Stoppages, restarts, the computer's turn, the clock, pause and result
    // (GameSceneOutOfPlay.cpp: outs and goals; GameSceneRestart.cpp: restarts and kick-offs;
    // GameSceneSetPieces.cpp: set pieces and placements; GameSceneComputer.cpp;
    // GameSceneCollisions.cpp: figure against figure; GameSceneClock.cpp; GameScenePause.cpp;
    // GameSceneResult.cpp).
    /// Drunkards and cyclists stop where they are, and so does a running dog.
    void restIntruders();
    /// A figure at the final whistle takes `outcome` (celebrate or lose): at once, its body's timed
    /// actions stopped, or, while it is stunned, as the state it takes when the stun ends.
    void takeOutcome(Player* figure, PlayerState outcome);
    /// Match over: the first `figuresPerTeam` of each team celebrate or lose by the score, then
    /// the loser's goalkeeper loses; the game-set banner 1 s later.
    void endMatch(int figuresPerTeam);
    /// The restarting team's kicker, the set piece's placement and the turn (a human's, or the
    /// computer's 2 s later).
    void handRestart();
    /// The side that conceded kicks off; the period's left side at the start of a period.
    void kickOffAfterGoal();
    void startPeriod();
    /// The ball in the centre and team 1 or 2's kick-off taker beside it, everyone else home.
    void placeKickOffTaker(int team, bool fromLeft);
    /// The kicker's feet to the ball: the shadow beside him on his facing side, the ball above it.
    void placeBallAtFeet(Player* kicker, bool facingRight);
    /// The figure of `team` (1 or 2) at team index `index`.
    Player* teamFigure(int team, int index) const;
    /// The score label with the score of the side that plays from the left first.
    void showScore();
    /// The camera target between ball and shadow, followed by the pitch layer and the weather.
    void pointCameraAtBall();
    /// The break between periods: state 7, the wipe, the loading screen, the new period placed
    /// and announced after the given waits, stamina back, play stopped.
    void startBreak(float placeDelay, float bannerDelay);
    /// The ball's and its shadow's pictures for the ball kind.
    void dressBall();
    /// The computer's kicker faces the kick with the ball before his feet and winds up; returns
    /// the wait before the ball leaves his foot.
    float windUpComputerKicker(Player* kicker, float direction);
    /// A knock of `victim` by `attacker` with `strength`, and a mutual knock of two figures.
    void knockFigure(Player* victim, Player* attacker, float strength);
    void knockEachOther(Player* first, Player* second);
    /// The laugh after the referee or an intruder knocked a player down.
    void playLaugh();
    void collideRefereeAndTeams(int i, bool& skipPairs);
    void collideTeamPlayers(int i, int j);
    void collideDogs();
    void collideWanderers(const std::vector<Player*>& wanderers);
    void collideWastebaskets();
    /// The figures' poses under the result pop-up.
    void poseForResult(bool team1Won);
};
