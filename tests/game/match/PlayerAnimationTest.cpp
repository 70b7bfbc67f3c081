// The picture clock: which picture a figure shows on which update, at counter steps of 1, 2 and
// 4; the running pictures by runFrameTicks; where hair, gauge and trophy sit, flipped or not; and
// the referee's and intruders' pictures.

#include "engine/rendering/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/match/MatchEnums.h"
#include "game/shell/GameDataManager.h"
#include "tests/game/match/FigureFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using figuretest::FigureTest;

// Builds figures from the shared fixture on the tier-one exhibition save, plus a texture that
// marks a tick on which nothing was set.
class PlayerAnimationTest : public FigureTest {
protected:
    void SetUp() override {
        FigureTest::SetUp();
        saveTierOneExhibition();
        // The stun effect image is not a body pose picture, so finding it still on the body after
        // a tick means that tick set no texture.
        sentinel = director->getTextureCache()->addImage("char/fx_stun1.png");
    }

    /// Advances the counter and shows the pictures, without running the timed states' waits.
    static void tick(Player* figure, int step) {
        // The counter moves first and the frame update follows; steps of 1, 2 and 4 stand for the
        // counter speeds that the kick test compares.
        figure->frameCounter += step;
        figure->updateAnimationFrame();
    }

    /// The body texture this tick sets; null when it sets none.
    engine::Texture2D* shownOnTick(Player* figure, int step) {
        // The sentinel is reset before every tick, so a picture set on an earlier update is never
        // counted as shown on this one.
        figure->body->setTexture(sentinel);
        tick(figure, step);
        return figure->body->getTexture() == sentinel ? nullptr : figure->body->getTexture();
    }

    engine::Texture2D* picture(CharSheet sheet, CharPose pose, int n) const { return cache()->getTexture(sheet, pose, n); }

    engine::Texture2D* sentinel = nullptr; // never a picture of the figures' poses
};

// Kick pictures sit in windows four counts wide, one every 12 counts. A counter stepping 4 lands
// in each window once, stepping 2 twice, and stepping 1 four times. At step 2 the counter reads 12
// and 14 on updates 6 and 7, both picture 1, and updates between windows set nothing.
TEST_F(PlayerAnimationTest, KickPicturesShowInWindowsThatEveryCounterStepHits) {
    const struct {
        int step;
        std::map<int, int> pictureOnUpdate;
    } cases[] = {
        {4, {{3, 1}, {6, 2}, {9, 3}, {12, 4}, {15, 5}}},
        {2, {{6, 1}, {7, 1}, {12, 2}, {13, 2}, {18, 3}, {19, 3}, {24, 4}, {25, 4}, {30, 5}, {31, 5}}},
        {1, {{12, 1}, {13, 1}, {14, 1}, {15, 1}, {24, 2}, {25, 2}, {26, 2}, {27, 2}, {36, 3}, {37, 3}, {38, 3},
             {39, 3}, {48, 4}, {49, 4}, {50, 4}, {51, 4}, {60, 5}, {61, 5}, {62, 5}, {63, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Striped shirt, plain trunks: each layer shows its own variant.
        Player* figure = makeFigure(PlayerType::FORWARD, 5, Player::kFirstSide, 1, 0);
        figure->setState(PlayerState::KICKING);
        std::map<int, int> shown;
        for (int update = 1; update <= 80; ++update) {
            // 80 updates run well past picture 5, so the last ones also check that nothing is
            // shown after the fifth window.
            engine::Texture2D* texture = shownOnTick(figure, c.step);
            for (int n = 1; texture != nullptr && n <= 5; ++n) {
                if (texture == picture(CharSheet::BODY, CharPose::KICK, n)) {
                    shown[update] = n;
                    // The shadow, shirt and trunks must switch with the body on the same update,
                    // each from its own sheet.
                    EXPECT_EQ(figure->shadow->getTexture(), texture);
                    EXPECT_EQ(figure->shirt->getTexture(), picture(CharSheet::SHIRT_STRIPED, CharPose::KICK, n));
                    EXPECT_EQ(figure->pants->getTexture(), picture(CharSheet::PANTS_PLAIN, CharPose::KICK, n));
                }
            }
            // A texture set on an update that matched none of the five kick pictures fails here.
            EXPECT_TRUE(texture == nullptr || shown.count(update) == 1) << "an unexpected picture on " << update;
        }
        // Comparing the whole map catches missing updates as well as extra ones.
        EXPECT_EQ(shown, c.pictureOnUpdate);
    }
}

TEST_F(PlayerAnimationTest, RunningPicturesShowOnTheUpdatesRunFrameTicksPicks) {
    // A goalkeeper has 1 tick, a defender 8; a save without stats gives 0, read as "T mod 0 = T".
    Player* keeper = makeFigure(PlayerType::GOALKEEPER, 10, Player::kFirstSide);
    Player* defender = makeFigure(PlayerType::DEFENDER, 5, Player::kFirstSide);
    // The third figure is made after the save is switched to league mode, where it finds no stats
    // and gets 0 ticks.
    saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::LEAGUE));
    GameDataManager::getInstance()->setHair(5, 3, 1, 1, 1);
    Player* statless = makeFigure(PlayerType::DEFENDER, 5, Player::kFirstSide);
    ASSERT_EQ(keeper->runFrameTicks, 1);
    ASSERT_EQ(defender->runFrameTicks, 8);
    ASSERT_EQ(statless->runFrameTicks, 0);

    const struct {
        Player* figure;
        std::map<int, int> runPictureOnUpdate; // T = update
    } cases[] = {
        {defender, {{1, 1}, {8, 2}, {9, 2}, {16, 3}, {17, 3}, {24, 5}, {25, 5}}},
        {statless, {{1, 1}}},
    };
    for (const auto& c : cases) {
        c.figure->setState(PlayerState::RUNNING);
        std::map<int, int> shown;
        for (int update = 1; update <= 30; ++update) {
            // The counter moves by 2 each update, but the run clock T counts updates. The
            // defender's pictures change where T mod 8 is 0 or 1. With 0 ticks, T mod 0 reads as T
            // itself, so only update 1 qualifies.
            if (engine::Texture2D* texture = shownOnTick(c.figure, 2)) {
                for (int n = 1; n <= 6; ++n) {
                    if (texture == picture(CharSheet::BODY, CharPose::RUN, n)) {
                        shown[update] = n;
                    }
                }
            }
        }
        EXPECT_EQ(shown, c.runPictureOnUpdate) << c.figure->runFrameTicks << " ticks";
    }
    // A keeper with 1 tick sets a run picture on every update and moves on one picture per 6
    // updates. Update 6 gives 2 x 6 / 12 = 1, which is picture 2; update 30 gives 5, which is
    // picture 6.
    keeper->setState(PlayerState::RUNNING);
    for (int update = 1; update <= 30; ++update) {
        EXPECT_EQ(shownOnTick(keeper, 2), picture(CharSheet::BODY, CharPose::RUN, 2 * update / 12 % 6 + 1)) << update;
    }
}

TEST_F(PlayerAnimationTest, AThrowInHoldKeepsThePreviousPictureUntilTheCounterReaches12) {
    Player* figure = makeFigure(PlayerType::MIDFIELDER, 5, Player::kFirstSide);
    // One tick shows idle 1, the picture that the hold must keep.
    tick(figure, 2);
    engine::Texture2D* idle = figure->body->getTexture();
    ASSERT_EQ(idle, picture(CharSheet::BODY, CharPose::IDLE, 1));
    // A rotation is set before the hold to show whether the hold resets it.
    figure->hair->setRotation(33);
    figure->setState(PlayerState::HOLDING_THROW_IN);
    for (int update = 1; update <= 5; ++update) {
        tick(figure, 2);
        EXPECT_EQ(figure->body->getTexture(), idle) << update;
        // The hair moves to the hold's offset on every call, even though the body picture is held.
        EXPECT_EQ(figure->hair->getPosition(), Player::throwHairOffsets.at(1, false)) << "placed at every call";
    }
    // The sixth tick of the hold brings in the first drawing picture.
    tick(figure, 2);
    EXPECT_EQ(figure->body->getTexture(), picture(CharSheet::BODY, CharPose::DRAWING, 1));
    EXPECT_EQ(figure->hair->getRotation(), 33.0f) << "the hold leaves the rotation alone";
}

// Each row runs its state for the given updates at step 2, then checks the body picture, hair
// offset and rotation, the gauge, and the trophy for celebrations. Except for lose 5, which also
// turns the hair 90 degrees, each flipped hair x mirrors the unflipped one about 11: 9 and 13, 15
// and 7.
TEST_F(PlayerAnimationTest, HairGaugeAndTrophySitAtTheirTableEntriesFlippedOrNot) {
    struct Case {
        const char* name;
        PlayerState state;
        int updates; // at step 2
        CharPose pose;
        int picture;
        engine::Vec2 hair[2]; // unflipped, flipped
        bool lying;
        float hairDegrees[2];
    };
    const Case cases[] = {
        {"idle 1", PlayerState::READY, 1, CharPose::IDLE, 1, {{11, 27}, {11, 27}}, false, {0, 0}},
        {"kick 1", PlayerState::KICKING, 6, CharPose::KICK, 1, {{9, 23}, {13, 23}}, false, {0, 0}},
        {"hit 1", PlayerState::KNOCKED_DOWN, 7, CharPose::HIT, 1, {{15, 26}, {7, 26}}, true, {0, 0}},
        {"standing 2", PlayerState::GETTING_UP, 12, CharPose::STANDING, 2, {{15, 20}, {7, 20}}, true, {0, 0}},
        {"drawing 4", PlayerState::THROWING_IN, 18, CharPose::DRAWING, 4, {{8, 26}, {14, 26}}, false, {0, 0}},
        {"ceremony 3", PlayerState::CELEBRATING, 12, CharPose::CEREMONY, 3, {{9, 27}, {13, 27}}, false, {0, 0}},
        {"lose 4", PlayerState::LOSING, 48, CharPose::LOSE, 4, {{5, 15}, {17, 15}}, false, {0, 0}},
        {"lose 5", PlayerState::LOSING, 60, CharPose::LOSE, 5, {{18, 6}, {22, 24}}, false, {-90, 90}},
        {"stunned", PlayerState::STUNNED, 1, CharPose::HIT, 3, {{19, 16}, {3, 16}}, true, {0, 0}},
    };
    // Lying shifts the gauge 7 further out: 28 to 35 unflipped, and 7 to 0 flipped.
    const engine::Vec2 gauge[2][2] = {{{28, 11}, {35, 11}}, {{7, 11}, {0, 11}}}; // [flipped][lying]
    for (const Case& c : cases) {
        for (bool flipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (flipped ? ", flipped" : ""));
            // Each row and flip gets a fresh figure, so no earlier state's position or actions
            // carry over.
            Player* figure = makeFigure(PlayerType::DEFENDER, 5, Player::kSecondSide);
            figure->setFlippedX(flipped);
            figure->knockLeft = flipped; // a knock turns the figure by it
            // 0.12 s gives the knock's picture interval of int(0.12 x 60) = 7, which is why the
            // hit 1 row runs 7 updates.
            figure->knockDuration = 0.12f;
            figure->setState(c.state);
            for (int i = 0; i < c.updates; ++i) {
                tick(figure, 2);
            }
            EXPECT_EQ(figure->body->getTexture(), picture(CharSheet::BODY, c.pose, c.picture));
            EXPECT_EQ(figure->hair->getPosition(), c.hair[flipped]);
            EXPECT_EQ(figure->hair->getRotation(), c.hairDegrees[flipped]);
            EXPECT_EQ(figure->gaugeFrame->getPosition(), gauge[flipped][c.lying]);
            if (c.state == PlayerState::CELEBRATING) {
                // The trophy mirrors as well: x 17 unflipped, x 3 flipped.
                EXPECT_EQ(figure->trophy->getPosition(), flipped ? engine::Vec2(3, 30) : engine::Vec2(17, 30));
            }
        }
    }
}

// The run rows fit the keeper's formula with each sheet's picture count. Referee: 2 x 30 / 12 = 5,
// and 5 mod 6 + 1 = 6. Cyclist: 5 mod 4 + 1 = 2. Dog: 2 x 22 / 12 = 3, and 3 mod 4 + 1 = 4. A pose
// that a figure lacks leaves the body texture untouched.
TEST_F(PlayerAnimationTest, RefereeAndIntrudersShowOnlyThePosesTheyHave) {
    struct Case {
        const char* name;
        PlayerType type;
        PlayerState state;
        int updates; // at step 2; the last one is checked
        bool shows;
        CharSheet sheet;
        CharPose pose;
        int picture;
    };
    const Case cases[] = {
        {"referee run 6 of 6", PlayerType::REFEREE, PlayerState::RUNNING, 30, true, CharSheet::REFEREE, CharPose::RUN, 6},
        {"cyclist run 2 of 4", PlayerType::CYCLIST, PlayerState::RUNNING, 30, true, CharSheet::CYCLIST, CharPose::RUN, 2},
        {"dog run 4 of 4", PlayerType::DOG, PlayerState::RUNNING, 22, true, CharSheet::DOG, CharPose::RUN, 4},
        {"drunkard idle 4", PlayerType::DRUNKARD, PlayerState::READY, 18, true, CharSheet::DRUNKARD, CharPose::IDLE, 4},
        {"dog stunned", PlayerType::DOG, PlayerState::STUNNED, 1, true, CharSheet::DOG, CharPose::HIT, 3},
        {"dog getting up", PlayerType::DOG, PlayerState::GETTING_UP, 6, true, CharSheet::DOG, CharPose::STANDING, 1},
        {"referee cannot kick", PlayerType::REFEREE, PlayerState::KICKING, 6, false, {}, {}, 0},
        {"drunkard cannot celebrate", PlayerType::DRUNKARD, PlayerState::CELEBRATING, 6, false, {}, {}, 0},
        {"wastebasket never changes", PlayerType::WASTEBASKET, PlayerState::RUNNING, 15, false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player* figure = makeFigure(c.type, 0, Player::kNeutralSide);
        figure->setState(c.state);
        // All updates but the last go through tick, so only the last one's texture is judged; a
        // figure without the pose must set nothing on it.
        for (int i = 1; i < c.updates; ++i) {
            tick(figure, 2);
        }
        engine::Texture2D* shown = shownOnTick(figure, 2);
        EXPECT_EQ(shown, c.shows ? picture(c.sheet, c.pose, c.picture) : nullptr);
        if (c.shows) {
            // Whenever a picture is shown, the shadow copies the body texture.
            EXPECT_EQ(figure->shadow->getTexture(), shown);
        }
    }
}

} // namespace
