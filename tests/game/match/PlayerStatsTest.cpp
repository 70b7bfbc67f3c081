// A figure built from the saved keys: stats by side and mode, tier, the league bonus, PVP values,
// hair by side, mode and index, the sprites each type gets, and bad saved values.

#include "engine/foundation/StringUtils.h"
#include "engine/platform/FileUtils.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/match/MatchEnums.h"
#include "game/match/MatchFormulas.h"
#include "game/match/PlayerRules.h"
#include "game/shell/GameDataManager.h"
#include "tests/game/match/FigureFixture.h"

#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <random>

namespace {

using figuretest::FigureTest;
using figuretest::linesStartingWith;

// Adds to FigureTest a way to set the mode, a way to save a league team, and a way to read back
// which hair picture a figure shows; the tests below build figures with makeFigure and check what
// the saved keys gave them.
class PlayerStatsTest : public FigureTest {
protected:
    // The mode is stored as its integer value, so each test sets it before makeFigure for the
    // figure to be built under that mode.
    void setMode(MatchMode mode) { saveInt(SaveKeys::kSelectType, static_cast<int>(mode)); }

    /// The campaign team's stats and the hair of its player 0.
    void saveLeagueTeam(int pow, int speed, int stamina) {
        setMode(MatchMode::LEAGUE);
        saveInt(SaveKeys::kPow, pow);
        saveInt(SaveKeys::kSpeed, speed);
        saveInt(SaveKeys::kStamina, stamina);
        // Player 0 gets hair type 5 tinted (10, 20, 30); a case that needs other hair for player 0
        // calls setHair again after this.
        GameDataManager::getInstance()->setHair(0, 5, 10, 20, 30);
    }

    /// The hair picture number a figure shows: its hair texture is the engine cache's picture.
    int hairTypeShown(const Player* figure) {
        // Compares texture pointers, so it counts on the cache handing back the same texture for
        // the same file; no match gives 0, which no expectation accepts, so a hair outside
        // 1..kHairTypeCount fails the check.
        for (int n = 1; n <= Player::kHairTypeCount; ++n) {
            if (figure->hair->getTexture() ==
                director->getTextureCache()->addImage(engine::StringUtils::format("char/hair%d.png", n))) {
                return n;
            }
        }
        return 0;
    }
};

TEST_F(PlayerStatsTest, TypeFactorsScaleTheTeamStats) {
    // Every team type below expects tier 1 from these saved stats, while the referee and the
    // intruders expect tier 4.
    saveTierOneExhibition();
    struct Case {
        PlayerType type;
        int side;
        int runFrameTicks;
        int tier;
        const char* label;
        // Whether the shirt, pants, hair, gauge frame and gauge bar exist; only the four team
        // types have them.
        bool teamSprites;
    };
    const Case cases[] = {
        {PlayerType::FORWARD, 0, 4, 1, "FW", true},    {PlayerType::MIDFIELDER, 0, 7, 1, "MF", true},
        {PlayerType::DEFENDER, 0, 8, 1, "DF", true},   {PlayerType::GOALKEEPER, 0, 1, 1, "GK", true},
        {PlayerType::REFEREE, 2, 5, 4, "RF", false},   {PlayerType::DRUNKARD, 2, 8, 4, "", false},
        {PlayerType::CYCLIST, 2, 5, 4, "", false},     {PlayerType::DOG, 2, 11, 4, "", false},
        {PlayerType::WASTEBASKET, 2, 15, 4, "", false},
    };
    // A picture that fails to load logs a line starting "Player:", as the bad-values test shows,
    // so capturing stderr here lets the end of the loop check that nothing failed.
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        // Intruders have an empty label, so their trace names them by the number of their type.
        SCOPED_TRACE(c.label[0] != '\0' ? c.label : "intruder " + std::to_string(static_cast<int>(c.type)));
        const Player* figure = makeFigure(c.type, 5, c.side);
        EXPECT_EQ(figure->runFrameTicks, c.runFrameTicks);
        EXPECT_EQ(figure->tier, c.tier);
        EXPECT_EQ(figure->state, PlayerState::READY);
        ASSERT_NE(figure->positionLabel, nullptr);
        EXPECT_EQ(figure->positionLabel->getString(), c.label);
        const engine::Node* teamSprites[] = {figure->shirt, figure->pants, figure->hair, figure->gaugeFrame,
                                             figure->gaugeBar};
        for (const engine::Node* sprite : teamSprites) {
            EXPECT_EQ(sprite != nullptr, c.teamSprites);
        }
        EXPECT_NE(figure->stunMark, nullptr);
        EXPECT_NE(figure->trophy, nullptr);
        // Every type, intruders included, has a 40 by 42 body.
        EXPECT_EQ(figure->body->getContentSize().width, 40.0f);
        EXPECT_EQ(figure->body->getContentSize().height, 42.0f);
    }
    EXPECT_EQ(linesStartingWith(testing::internal::GetCapturedStderr(), "Player:"), 0) << "every picture loads";

    // figures holds the built figures in the order of the cases, so index 2 is the defender, 4 the
    // referee and 8 the wastebasket.
    const Player* defender = figures[2].get();
    // The tolerance is relative because the product in float lands just above 114.
    EXPECT_NEAR(defender->power, 114.0f, 114.0f * 1e-6f); // 114.000008 in single precision
    EXPECT_EQ(defender->speed, 47.25f);
    EXPECT_EQ(defender->stamina, 92.25f);
    EXPECT_EQ(defender->maxStamina, 92.25f);
    EXPECT_EQ(defender->kickDivisor, 30.0f);

    const Player* referee = figures[4].get();
    // The referee still records the saved team power of 100, while its own power, speed and
    // stamina come out at 130, 130 and 40.
    EXPECT_EQ(referee->teamPow, 100.0f);
    EXPECT_NEAR(referee->power, 130.0f, 1e-4f);
    EXPECT_NEAR(referee->speed, 130.0f, 1e-4f);
    EXPECT_NEAR(referee->stamina, 40.0f, 1e-4f);
    // A speed of 0 still gives a run speed of 0.1.
    EXPECT_NEAR(figures[8]->runSpeed, 0.1f, 1e-6f) << "the wastebasket";
    EXPECT_EQ(figures[8]->speed, 0.0f);
}

// Totals of 260, 261, 275, 276, 365, 366 and 381 give tiers 1, 2, 2, 3, 8, 9 and 10, so tier 2
// starts at 261, tier 3 at 276 and tier 9 at 366.
TEST_F(PlayerStatsTest, TheTierFollowsTheTotalWhateverTheSavedTierSays) {
    const struct {
        int pow, speed, stamina;
        int tier;
    } cases[] = {{100, 100, 60, 1}, {100, 100, 61, 2}, {100, 100, 75, 2}, {100, 100, 76, 3},
                 {120, 120, 125, 8}, {120, 120, 126, 9}, {127, 127, 127, 10}};
    for (const auto& c : cases) {
        saveLeagueTeam(c.pow, c.speed, c.stamina);
        // The saved tier of 7 must be ignored, while the saved tier index of 12 is kept as the
        // figure's teamIndex.
        saveInt(SaveKeys::kTier, 7);
        saveInt(SaveKeys::kTierIndex, 12);
        const Player* figure = makeFigure(PlayerType::FORWARD, 0, Player::kFirstSide);
        EXPECT_EQ(figure->tier, c.tier) << c.pow + c.speed + c.stamina;
        EXPECT_EQ(figure->teamIndex, 12);
        EXPECT_EQ(figure->teamPow, static_cast<float>(c.pow));
    }
}

TEST_F(PlayerStatsTest, TheLeagueOpponentGainsPowerForEachLeagueMatchWon) {
    // Row 40: 45 / 32 / 23 % of 325.
    setMode(MatchMode::LEAGUE);
    saveInt(SaveKeys::kEnemyType, 40);
    const struct {
        int victories;
        int total;
    } cases[] = {{0, 325}, {1, 330}, {3, 345}, {5, 375}, {6, 325}};
    for (const auto& c : cases) {
        saveInt(SaveKeys::kVictory, c.victories);
        const Player* figure = makeFigure(PlayerType::DEFENDER, 5, Player::kSecondSide);
        EXPECT_EQ(figure->teamIndex, 40);
        // The three stats are float shares of the row's total, so their sum is compared with a
        // small tolerance.
        EXPECT_NEAR(figure->teamPow + figure->teamSpeed + figure->teamStamina, static_cast<float>(c.total), 1e-3f);
        // The power share is 45 percent of the total, with the bonus included.
        EXPECT_EQ(figure->teamPow, teamStatFromRow(c.total, 45)) << c.victories;
        EXPECT_EQ(figure->tier, tierFromTotalPower(c.total)) << c.victories;
    }
}

TEST_F(PlayerStatsTest, PvpTeamsComeFromTheExchange) {
    setMode(MatchMode::PVP);
    pvp()->ownTeam.power = 120;
    pvp()->ownTeam.speed = 95;
    pvp()->ownTeam.stamina = 88;
    pvp()->opponentTeam.power = 70;
    pvp()->opponentTeam.speed = 200;
    pvp()->opponentTeam.stamina = 150;
    GameDataManager::getInstance()->setPvpHair(4, 3, 50, 50, 50);
    const Player* own = makeFigure(PlayerType::MIDFIELDER, 4, Player::kFirstSide);
    const Player* opponent = makeFigure(PlayerType::MIDFIELDER, 4, Player::kSecondSide);
    EXPECT_EQ(own->teamPow, 120.0f);
    EXPECT_EQ(own->teamSpeed, 95.0f);
    EXPECT_EQ(own->teamStamina, 88.0f);
    // The own and opponent figures share a type and an index, so only the side picks which
    // exchanged team's stats apply.
    EXPECT_EQ(own->tier, 4); // 303
    EXPECT_EQ(opponent->teamPow, 70.0f);
    EXPECT_EQ(opponent->teamSpeed, 200.0f);
    EXPECT_EQ(opponent->teamStamina, 150.0f);
    EXPECT_EQ(opponent->tier, 10); // 420
}

// A full stamina below 1 counts as 1: the run speed, the kick and the stun divide by it, and a
// stun of 0 / 0 updates would never end.
TEST_F(PlayerStatsTest, ATeamWithStaminaZeroRunsAndGetsUpAgain) {
    const struct {
        const char* name;
        MatchMode mode;
        int side;
        PlayerType type;
    } cases[] = {
        {"campaign forward", MatchMode::LEAGUE, Player::kFirstSide, PlayerType::FORWARD},
        {"campaign goalkeeper", MatchMode::LEAGUE, Player::kFirstSide, PlayerType::GOALKEEPER},
        {"PVP opponent left at zero", MatchMode::PVP, Player::kSecondSide, PlayerType::DEFENDER},
    };
    saveLeagueTeam(100, 100, 0);
    // The PVP opponent's stamina is zeroed along with everything else, which is the third case's
    // zero.
    pvp()->opponentTeam = PvpTeamFields{};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(c.mode);
        Player* figure = makeFigure(c.type, 0, c.side);
        // The saved stamina is 0 in every case, yet the full stamina comes out at 1.
        EXPECT_EQ(figure->maxStamina, 1.0f);
        EXPECT_EQ(figure->stamina, 1.0f);
        // The run speed is the same as it would be for a team with stamina 1.
        EXPECT_EQ(figure->runSpeed, runSpeedFactor(figure->speed, 1.0f, 1.0f));
        figure->setImpact(2, 90.0f); // a knock 45 high
        // Being knocked down and then stunned is what spends the stamina and sets stunTime.
        figure->setState(PlayerState::KNOCKED_DOWN);
        figure->setState(PlayerState::STUNNED);
        EXPECT_EQ(figure->stamina, 0.2f) << "down to the floor, a fifth of 1";
        // Keepers take a different knock-down time; both use the 45-high knock, the stamina left
        // after the knock and the full stamina of 1.
        const float stun = c.type == PlayerType::GOALKEEPER ? keeperKnockDownTime(45.0f, 0.2f, 1.0f)
                                                            : knockDownTime(45.0f, 0.2f, 1.0f);
        EXPECT_EQ(figure->stunTime, stun);
    }
}

TEST_F(PlayerStatsTest, HairComesFromTheKeysOfSideModeAndIndexOrAtRandom) {
    GameDataManager* data = GameDataManager::getInstance();
    // League, side 0, index 7: type 11 tinted (1, 2, 3).
    data->setHair(7, 11, 1, 2, 3);
    // Read back for side 0 at index 2 in the first exhibition case; the next call, with 2 first,
    // is read back for side 1 at index 0.
    data->setExHair(1, 2, 12, 4, 5, 6);
    data->setExHair(2, 0, 13, 7, 8, 9);
    data->setPvpHair(9, 14, 10, 11, 12);
    // Keys saved under name(2) are read back for the league's second side at index 1.
    saveInt(SaveKeys::kHair2Type.name(2), 15);
    saveInt(SaveKeys::kHair2ColorR.name(2), 13);
    saveInt(SaveKeys::kHair2ColorG.name(2), 14);
    // 300 modulo 256 is 44, the blue the second case expects.
    saveInt(SaveKeys::kHair2ColorB.name(2), 300); // channels are taken modulo 256
    // Read back for the PVP opponent at index 2: type 16 tinted (16, 17, 18).
    pvp()->opponentHair[2] = PvpFeaturedHair{16, 16, 17, 18};
    pvp()->ownTeam = pvp()->opponentTeam = PvpTeamFields{0, 0, 0, 100, 100, 100, 0};

    struct Case {
        MatchMode mode;
        int side;
        int index;
        int hairType; // 0: drawn at random
        engine::Color3B tint;
    };
    const Case cases[] = {
        {MatchMode::LEAGUE, 0, 7, 11, {1, 2, 3}},
        {MatchMode::LEAGUE, 1, 1, 15, {13, 14, 44}},
        {MatchMode::LEAGUE, 1, 3, 0, {}},
        {MatchMode::VERSUS_COMPUTER, 0, 2, 12, {4, 5, 6}},
        {MatchMode::TWO_PLAYERS, 1, 0, 13, {7, 8, 9}},
        {MatchMode::TWO_PLAYERS, 0, 3, 0, {}},
        {MatchMode::VERSUS_COMPUTER, 1, 10, 0, {}},
        {MatchMode::PVP, 0, 9, 14, {10, 11, 12}},
        {MatchMode::PVP, 1, 2, 16, {16, 17, 18}},
        {MatchMode::PVP, 1, 5, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", side " << c.side << ", index "
                                        << c.index);
        setMode(c.mode);
        // The random look: type, then red, green, blue, from the shared engine.
        engine::getRandomEngine().seed(99);
        std::mt19937 replay(99);
        const auto draw = [&replay](int low, int high) { return std::uniform_int_distribution<int>(low, high)(replay); };
        const int type = draw(1, 70);
        engine::Color3B drawn;
        drawn.r = draw(1, 255);
        drawn.g = draw(1, 255);
        drawn.b = draw(1, 255);

        const Player* figure = makeFigure(PlayerType::FORWARD, c.index, c.side);
        ASSERT_NE(figure->hair, nullptr);
        EXPECT_EQ(hairTypeShown(figure), c.hairType != 0 ? c.hairType : type);
        const engine::Color3B tint = c.hairType != 0 ? c.tint : drawn;
        // The message prints the red channels as ints so that a failure shows them as numbers.
        EXPECT_EQ(figure->hair->getColor(), tint) << int(figure->hair->getColor().r) << " " << int(tint.r);
    }
}

// Each case saves one bad value, builds a forward on the first side, runs it through five states,
// and expects exactly one log line from the figure or the content, or none for stats that were
// never written.
TEST_F(PlayerStatsTest, BadSavedValuesStillBuildTheFigureWithOneLogLine) {
    struct Case {
        const char* name;
        std::function<void()> save;
        int index;
        int shirtStripe;
        // When set, one line must start with this prefix, and it must be the only "Player:" or
        // "GameContent:" line.
        const char* logPrefix; // null: nothing to report
        std::function<void(const Player&)> check;
    };
    // Switches to the exhibition against the computer, with no other key saved.
    const auto exhibition = [this] { setMode(MatchMode::VERSUS_COMPUTER); };
    const Case cases[] = {
        {"hair type 0", [this] { saveLeagueTeam(100, 100, 100); GameDataManager::getInstance()->setHair(0, 0, 9, 9, 9); },
         0, 0, "Player: hair type 0 is outside 1..70",
         [this](const Player& p) { EXPECT_EQ(hairTypeShown(&p), 1); }},
        {"hair type 99", [this] { saveLeagueTeam(100, 100, 100); GameDataManager::getInstance()->setHair(0, 99, 9, 9, 9); },
         0, 0, "Player: hair type 99 is outside 1..70",
         [this](const Player& p) { EXPECT_EQ(hairTypeShown(&p), 70); }},
        {"stripe 5", exhibition, 5, 5, "Player: shirt stripe value 5",
         [this](const Player& p) {
             // Stripe 5 is logged and replaced by 0, so the shirt ends on the plain shirt's
             // texture for the losing pose, the last state run.
             EXPECT_EQ(p.shirtStripe, 0);
             EXPECT_EQ(p.shirt->getTexture(), cache()->getTexture(CharSheet::SHIRT_PLAIN, CharPose::LOSE, 5));
         }},
        {"1pType 80", [this, exhibition] { exhibition(); saveInt(SaveKeys::k1pType, 80); }, 5, 0,
         "GameContent: teamStats has no row 80",
         [](const Player& p) { EXPECT_EQ(p.teamPow, teamStatFromRow(250, 46)) << "row 0"; }},
        {"missing shirt picture",
         [exhibition] {
             exhibition();
             // Sends the shirt's first running picture to a file that is not there, so only the
             // shirt fails to load and the pants still do.
             engine::ValueMap redirect{{"char/shirt_run1.png", engine::Value("char/not_generated.png")}};
             engine::FileUtils::getInstance()->setFilenameLookupDictionary(redirect);
         },
         5, 0, "Player: the shirt picture char/shirt_run1.png could not be loaded",
         [](const Player& p) {
             EXPECT_EQ(p.shirt, nullptr);
             EXPECT_NE(p.pants, nullptr);
         }},
        {"league 42 has no trophy", [this, exhibition] { exhibition(); saveInt(SaveKeys::kSelectLeague, 42); }, 5, 0,
         "Player: the trophy picture test/trophy43.png could not be loaded",
         [](const Player& p) {
             EXPECT_EQ(p.trophy, nullptr);
             // League 42 gives trophy43, while INT_MAX below gives 2147483647 rather than a
             // wrapped number.
             EXPECT_EQ(p.trophyFile, "test/trophy43.png");
         }},
        {"league at the int's top has no trophy",
         [this, exhibition] { exhibition(); saveInt(SaveKeys::kSelectLeague, INT_MAX); }, 5, 0,
         "Player: the trophy picture test/trophy2147483647.png could not be loaded",
         [](const Player& p) { EXPECT_EQ(p.trophyFile, "test/trophy2147483647.png"); }},
        {"stats never written", [this] { saveLeagueTeam(0, 0, 0); }, 0, 0, nullptr,
         [](const Player& p) { EXPECT_EQ(p.runFrameTicks, 0) << "0 / 0 seconds give no ticks"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the saved keys, so that no case sees another case's values.
        freshStore();
        c.save();
        // Capture starts after the save, so only the building and the updates are counted.
        testing::internal::CaptureStderr();
        Player* figure = makeFigure(PlayerType::FORWARD, c.index, Player::kFirstSide, c.shirtStripe);
        // A few seconds of every state it can be put in.
        for (PlayerState state : {PlayerState::READY, PlayerState::RUNNING, PlayerState::KICKING,
                                  PlayerState::CELEBRATING, PlayerState::LOSING}) {
            figure->setState(state);
            for (int i = 0; i < 130; ++i) {
                update(figure);
            }
        }
        const std::string log = testing::internal::GetCapturedStderr();
        // Drops the redirect before the checks, so the shirt picture loads again in later cases
        // and tests.
        engine::FileUtils::getInstance()->setFilenameLookupDictionary(engine::ValueMap());
        const int ours = linesStartingWith(log, "Player:") + linesStartingWith(log, "GameContent:");
        EXPECT_EQ(ours, c.logPrefix != nullptr ? 1 : 0) << log;
        if (c.logPrefix != nullptr) {
            EXPECT_EQ(linesStartingWith(log, c.logPrefix), 1) << log;
        }
        c.check(*figure);
    }
}

} // namespace
