#pragma once
// Player: one character on the pitch (a team player of either side, the referee or a figure that
// wanders onto the pitch) with the sprites that draw it, its match statistics, its state machine
// and picture clock, and its hit boxes. The match screen and the league ceremony build them.
//
// Ownership: a plain object, not reference counted. The screen that creates it owns it (hold it
// in one std::unique_ptr), adds `body` and `shadow` to its node tree and deletes the figure when
// it is done with it. The figure keeps a reference to body and shadow of its own, and its
// destructor stops their actions before anything else: the timed states are actions on the body
// that call back into the figure. Every other sprite is a child of the body and goes with it.
//
// The character texture cache must be loaded before a figure is built and must outlive it.
// Main thread only.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"
#include "game/match/CharTextureManager.h"
#include "game/match/MatchEnums.h"

#include <optional>
#include <string>

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
} // namespace engine

class GameDataManager;
class PvpExchange;

/// What a figure is: its look, its factor row and its label.
enum class PlayerType : int {
    FORWARD = 1,
    MIDFIELDER = 2,
    DEFENDER = 3,
    GOALKEEPER = 4,
    REFEREE = 5,
    DRUNKARD = 6,
    CYCLIST = 7,
    DOG = 8,
    WASTEBASKET = 9,
};

/// What a figure is doing.
enum class PlayerState : int {
    HOLDING_THROW_IN = 0, ///< the ball over the head before a throw-in
    READY = 1,            ///< standing, idle loop
    RUNNING = 2,
    KICKING = 3,          ///< timed: 0.5 s, then RUNNING
    KNOCKED_DOWN = 4,     ///< thrown back through the air, then STUNNED
    GETTING_UP = 5,       ///< timed: 0.2 s, then resumeState
    THROWING_IN = 6,      ///< timed: 0.4 s, then RUNNING
    CELEBRATING = 7,
    LOSING = 8,           ///< falling to the ground in despair
    STUNNED = 9,          ///< lying with the stun mark until the match screen's countdown ends
};

/// Offsets of a layer inside the body picture, in the picture's own (unscaled) points: one entry
/// per picture, the unflipped pictures' entries first, then the flipped ones.
template <int Pictures>
struct PictureOffsets {
    engine::Vec2 entries[2 * Pictures];

    static constexpr int kPictures = Pictures;
    /// The entry of picture 1..Pictures.
    constexpr const engine::Vec2& at(int picture, bool flipped) const {
        return entries[(flipped ? Pictures : 0) + picture - 1];
    }
};

class Player {
public:
    /// Sides: the first team (the player's own), the second, and neither (referee, intruders).
    static constexpr int kFirstSide = 0;
    static constexpr int kSecondSide = 1;
    static constexpr int kNeutralSide = 2;
    /// `facing` values.
    static constexpr int kFacingLeft = 1;
    static constexpr int kFacingRight = 2;
    /// The `recoverStamina` kind of half time (30 %); every other kind gives back 50 %.
    static constexpr int kHalfTimeRecovery = 1;
    /// Hair pictures "char/hair1.png" .. "char/hair70.png".
    static constexpr int kHairTypeCount = 70;
    /// Clear pixel rows under the feet in every picture drawn in a figure's frame, so that a label
    /// just below a figure on the team tables stays readable; the body is anchored at the feet.
    static constexpr float kFootMargin = 6.0f;
    /// The anchor that stands a figure picture of this size on its feet, kFootMargin rows above
    /// its lower edge: for the match's bodies and for every screen that places a figure by its
    /// feet. (0.5, 0) for an empty picture (a missing file).
    static engine::Vec2 feetAnchor(const engine::Size& picture);

    // Life cycle.

    /// Builds the whole figure from the saved keys of the match mode ("SelectType"), the team
    /// tables and the PVP record, and leaves it in READY. `index` is the position in the team's
    /// list (0..10, 10 the goalkeeper), 11 for the referee, the running number for intruders.
    /// Stripes are 0 (plain) or 1 (striped); another value is logged and taken as 0.
    Player(PlayerType type, int index, int side, int shirtStripe, int pantsStripe);
    /// Stops the body's and shadow's actions, then lets go of them.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Statistics.

    /// Sets `tier` from the team's total power.
    void setTierFromPower(int total);
    /// Records a knock by a figure of `attackerTier` with `strength` (normally its power); the
    /// knock itself happens when the caller then sets KNOCKED_DOWN.
    void setImpact(int attackerTier, float strength);
    /// A goalkeeper's catch: loses stamina and shows the loss over the figure.
    void loseStaminaOnCatch();
    /// Gives back 30 % of full stamina (kHalfTimeRecovery) or 50 % (any other kind), and sets the
    /// run speed by the rest's own rule until the next READY, CELEBRATING, knock or catch.
    void recoverStamina(int kind);

    // States and animation.

    /// Switches the state, starts the timed ones and applies a knock. Timed states end through
    /// actions on the body that a later setState does not cancel: a caller that must end one
    /// early stops the body's actions first. Values outside the ten states are only stored.
    void setState(PlayerState newState);
    /// setState(nextState): ends the timed states and, called by the match screen, the stun.
    void restoreState();
    /// Shows the pictures of the state at the current frameCounter, which the owner advances
    /// before each call.
    void updateAnimationFrame();
    /// Shows the stun mark, mirrored when `flipped` (never on the wastebasket).
    void showStunMark(bool flipped);

    // Placement.

    /// Mirrors body and shadow and, for team players, the shirt, trunks and hair layers.
    void setFlippedX(bool flipped);
    void setFacing(int facing);
    /// Sets the hit boxes around a foot point (the body's position).
    void setHitBoxes(const engine::Vec2& foot);
    /// For the body's current position (the caller moves the body): places the shadow under it,
    /// gives it the body's picture and resets the hit boxes (a goalkeeper's body box 16 high).
    void setPosition(const engine::Vec2& foot);

    /// How far the body picture reaches above the feet, in unscaled picture points.
    float heightAboveFeet() const;

    bool isTeamPlayer() const { return side == kFirstSide || side == kSecondSide; }
    bool isGoalkeeper() const { return type == PlayerType::GOALKEEPER; }

    // Fields that other parts of the match read and write directly.

    CharTextureManager* textureCache = nullptr;
    GameDataManager* dataManager = nullptr;
    PvpExchange* pvpExchange = nullptr;
    MatchMode selectType = MatchMode::LEAGUE; ///< "SelectType" at construction
    int team1pType = 0;                      ///< "1pType": team-table row of the first exhibition team
    int team2pType = 0;                      ///< "2pType"

    int side = kNeutralSide;
    PlayerType type = PlayerType::FORWARD;
    int shirtStripe = 0; ///< 0 plain, 1 striped
    int pantsStripe = 0;
    int facing = kFacingLeft;
    int scale = 4; ///< every figure sprite is drawn at it and every hit box measured in it
    int index = 0;
    int tier = 1;      ///< 1..10, from the team's total power
    int teamIndex = 0; ///< team-table row where the campaign keys give one

    // Match statistics. stamina never goes below maxStamina / 5 after a loss.
    float power = 0.0f;
    float speed = 0.0f;
    float stamina = 0.0f;
    float maxStamina = 0.0f;
    float kickDivisor = 0.0f; ///< loft angle of the figure's kicks, divisor of the computer's shot power
    float runSpeed = 1.6f;    ///< step length per update, read by the team movement
    float teamPow = 100.0f;   ///< the team's stats; 100 each for the referee and intruders
    float teamSpeed = 100.0f;
    float teamStamina = 100.0f;

    // State machine.
    PlayerState state = PlayerState::HOLDING_THROW_IN;
    PlayerState nextState = PlayerState::HOLDING_THROW_IN; ///< what restoreState enters
    PlayerState resumeState = PlayerState::HOLDING_THROW_IN; ///< READY, CELEBRATING or LOSING after getting up
    float kickLeadTime = 0.5f; ///< seconds from the kick's start to the ball leaving the foot
    float actionUnit = 0.1f;   ///< seconds; the timed states last a whole number of them
    float runFrameTime = 0.0f; ///< seconds each running picture stays
    int runFrameTicks = 0;     ///< the same in updates; 0 when the stats give no finite time

    // The last impact, set by setImpact.
    float knockDuration = 0.0f; ///< seconds; the flight lasts three times this
    int knockHeight = 0;        ///< points
    int damage = 0;
    float stunTime = 0.0f; ///< updates left of the stun; the match screen counts it down
    bool knockLeft = true; ///< set by the collisions for the left figure of a pair: knocked to the left
    int ballKind = 0;      ///< the match's ball kind, written by the match screen

    // Used only by the match screen's intruder movement.
    int intruderRoute = 0;
    engine::Vec2 intruderTarget;

    std::string trophyFile; ///< "test/trophy%d.png" of the league in "selectLeague"

    // Hit boxes in the pitch layer's points, origin and size, y up. catchBox for goalkeepers only.
    engine::Rect bodyBox;
    engine::Rect catchBox;

    // Sprites, at the figure's scale. body and shadow go into the screen's node tree; the others
    // are children of the body. A sprite the type does not have, or whose picture could not be
    // loaded, is null. The creating screen tints shirt and pants (and the second side's body).
    engine::Sprite* body = nullptr;   ///< anchored at the feet; retained by the figure too
    engine::Sprite* shadow = nullptr; ///< retained by the figure too
    engine::Sprite* shirt = nullptr;
    engine::Sprite* pants = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Label* positionLabel = nullptr;
    engine::Sprite* stunMark = nullptr;
    engine::Sprite* trophy = nullptr;
    engine::Sprite* gaugeFrame = nullptr;
    engine::ProgressTimer* gaugeBar = nullptr;

    /// The picture clock: the owner adds int(2 x time scale) before each updateAnimationFrame;
    /// setState resets it.
    int frameCounter = 0;

    // Where the hair, trophy and stamina gauge sit inside the body picture, per picture.
    static constexpr PictureOffsets<4> idleHairOffsets{
        {{11, 27}, {11, 26}, {11, 27}, {12, 28}, {11, 27}, {11, 26}, {11, 27}, {10, 28}}};
    /// Also serves the ceremony pictures.
    static constexpr PictureOffsets<6> runHairOffsets{{{10, 26}, {11, 25}, {9, 27}, {10, 26}, {11, 25}, {9, 27},
                                                       {12, 26}, {11, 25}, {13, 27}, {12, 26}, {11, 25}, {13, 27}}};
    static constexpr PictureOffsets<4> throwHairOffsets{
        {{13, 27}, {14, 27}, {6, 26}, {8, 26}, {9, 27}, {8, 27}, {16, 26}, {14, 26}}};
    static constexpr PictureOffsets<3> hitHairOffsets{{{15, 26}, {22, 18}, {19, 16}, {7, 26}, {0, 18}, {3, 16}}};
    static constexpr PictureOffsets<5> kickHairOffsets{
        {{9, 23}, {7, 22}, {5, 25}, {5, 26}, {7, 25}, {13, 23}, {15, 22}, {17, 25}, {17, 26}, {15, 25}}};
    static constexpr PictureOffsets<5> loseHairOffsets{
        {{9, 25}, {7, 23}, {7, 16}, {5, 15}, {18, 6}, {13, 25}, {15, 23}, {15, 16}, {17, 15}, {22, 24}}};
    static constexpr PictureOffsets<2> standHairOffsets{{{17, 18}, {15, 20}, {5, 18}, {7, 20}}};
    /// Ceremony pictures 1..6.
    static constexpr PictureOffsets<6> trophyOffsets{{{18, 29}, {19, 28}, {17, 30}, {18, 29}, {19, 28}, {17, 30},
                                                      {2, 29}, {1, 28}, {3, 30}, {2, 29}, {1, 28}, {3, 30}}};
    /// Picture 1 upright, 2 lying (the hit, getting-up and stunned pictures).
    static constexpr PictureOffsets<2> gaugeOffsets{{{28, 11}, {35, 11}, {7, 11}, {0, 11}}};

private:
    // Set-up (PlayerSetup.cpp, PlayerStats.cpp).
    void setupByType();
    void loadTeamStats();
    void applyTypeFactors();
    void createBody();
    void createTeamLayers();
    void createHair();
    void createGauge();
    void createStunMark();
    void createTrophy();
    void createPositionLabel();

    // Stamina (PlayerStats.cpp).
    void applyStaminaFloor();
    void showStaminaOnGauge();

    // States (PlayerStates.cpp).
    void runTimedState(int actionUnits);
    void startKnockFlight();

    // Pictures (PlayerAnimation.cpp).
    /// The sheet of the body's pictures; none for the wastebasket, which has one picture.
    std::optional<CharSheet> bodySheet() const;
    void showPicture(CharPose pose, int picture);
    void showTeamPicture(CharPose pose, int picture);
    void placeHair(CharPose pose, int picture);
    void placeGauge(bool lying);
    bool layersFlipped() const;
};
