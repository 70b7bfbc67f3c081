// The match list: the narrow and wide boards with their box pictures, the group heading, the
// team table of a tapped box (own team, other teams' fresh hair, a tap elsewhere, the scrolled
// board), back and next, and stored slots out of range.

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/screens/FormationScene.h"
#include "game/screens/LeagueChoice.h"
#include "game/screens/MatchScene.h"
#include "tests/game/screens/FrameRegions.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

using engine::Vec2;

// This team index marks the player's own team in the saved slots and in the player index.
constexpr int kOwn = 10;

class MatchSceneTest : public screentest::ScreenHarness {
protected:
    // Writes the slot count, then a team and a formation for each slot, numbered from 1. The
    // formation is the team modulo 16, so it stays within 0 to 15 (team 5 gets formation 5).
    static void saveSlots(const std::vector<int>& teams) {
        saveInt(SaveKeys::kEnemyNum, static_cast<int>(teams.size()));
        for (int n = 1; n <= static_cast<int>(teams.size()); ++n) {
            saveInt(SaveKeys::kMatchEnemyType, n, teams[n - 1]);
            saveInt(SaveKeys::kMatchEnemyFormation, n, teams[n - 1] % 16);
        }
    }
    // Each opening also saves kOwn as the player index, so the screen can tell which box is the
    // player's own.
    static void saveLeague(int league, int victory) {
        saveInt(SaveKeys::kSelectLeague, league);
        saveInt(SaveKeys::kVictory, victory);
        saveInt(SaveKeys::kPlayerIndex, kOwn);
    }
    /// League 1 after one win: the own team beat 3, club 5 beat 8 in the other semi-final.
    MatchScene* openLeague1Final() {
        saveLeague(1, 1);
        // The slots are the four semi-finalists in order, then the two finalists. The box after
        // kOwn in the final, club 5, becomes the next opponent.
        saveSlots({kOwn, 3, 5, 8, kOwn, 5});
        return openScreen<MatchScene>(&MatchScene::createScene);
    }
    /// League 3 drawn in full from a fixed seed, before its first match.
    MatchScene* openLeague3() {
        // Seed 7 makes chooseLeague draw the same clubs on every run. applyTo writes its choice
        // into the persistent store, which the screen then reads.
        std::mt19937 random(7);
        PersistentSaveStore save;
        chooseLeague(3, kOwn, random).applyTo(save);
        saveInt(SaveKeys::kPlayerIndex, kOwn);
        return openScreen<MatchScene>(&MatchScene::createScene);
    }
    /// The board pixels of box `number` in design points.
    static Vec2 boxCentre(const MatchScene* screen, int number) { return centreOf(screen->boxes[number]); }
    // Reads straight from the engine's store by key name. It sees what the screen itself wrote,
    // not what the harness saved.
    static int readInt(const SaveKey& key) { return engine::UserDefault::getInstance()->getIntegerForKey(key.name()); }
};

TEST_F(MatchSceneTest, League1AfterOneWinGreysTheOtherSemiFinalistsAndShowsBothFinalists) {
    MatchScene* screen = openLeague1Final();
    ASSERT_NE(screen, nullptr);
    // Layout kind 1 is the narrow board, which sits directly on layerTop. The wide board sits in
    // the scroll container instead.
    EXPECT_EQ(screen->layoutKind, 1);
    EXPECT_EQ(screen->matchBoard->getParent(), screen->layerTop);
    const std::array<int, 6> tags = {kOwn, 3, 5, 8, kOwn, 5};
    for (int box = 0; box < 6; ++box) {
        ASSERT_NE(screen->boxes[box], nullptr) << box;
        EXPECT_EQ(screen->boxes[box]->getTag(), tags[box]) << box;
    }
    // Only six slots were saved, so the seventh box is never built.
    EXPECT_EQ(screen->boxes[6], nullptr);
    EXPECT_EQ(screen->nextEnemyType, 5);
    // Team 5 gives formation 5 % 16 = 5, as written by saveSlots.
    EXPECT_EQ(screen->nextEnemyFormation, 5);

    stepFrames(2);
    const host::FramePixels pixels = frame();
    keepFrame("match-list-narrow.png");
    // The world position of a box's origin, used as the anchor for looking up texels of its
    // picture.
    const auto origin = [&](int box) { return screen->boxes[box]->convertToWorldSpace(Vec2::ZERO); };
    // A texel of each box picture clear of the labels (the left end of its power plate, which tells the three
    // apart); boxes are drawn at 2 points per texel.
    EXPECT_TRUE(showsTexel(pixels, "ui/miniteamtable_b.png", origin(0), 2, 24, 20, 10)) << "own box blue";
    EXPECT_TRUE(showsTexel(pixels, "ui/miniteamtable_lose.png", origin(1), 2, 24, 20, 10)) << "beaten club grey";
    EXPECT_TRUE(showsTexel(pixels, "ui/miniteamtable_r.png", origin(2), 2, 24, 20, 10)) << "finalist red";
    EXPECT_TRUE(showsTexel(pixels, "ui/miniteamtable_lose.png", origin(3), 2, 24, 20, 12)) << "club 8 grey";
}

TEST_F(MatchSceneTest, TheBoardsJoinEachPairToThePlaceItsWinnerTakes) {
    // Points between a pair's boxes and the box its winner takes, in the board picture's pixels:
    // on the narrow board over the gap above semi-finals 1 and 2; on the wide board over the gap
    // above the first two boxes, and between the second row's first box and the third row's.
    const auto showsLine = [this](const MatchScene* screen, Vec2 boardPoint) {
        const std::array<std::uint8_t, 4> p = pixelAt(frame(), screen->matchBoard->convertToWorldSpace(boardPoint));
        // Accepts a pixel with red above 180, green above 160 and blue more than 40 below red,
        // which is the colour of the joining lines.
        return p[0] > 180 && p[1] > 160 && p[2] + 40 < p[0];
    };
    MatchScene* screen = openLeague1Final();
    ASSERT_NE(screen, nullptr);
    stepFrame();
    EXPECT_TRUE(showsLine(screen, Vec2(176, 90)));
    // Reopening on the same harness replaces the narrow-board screen with the wide league-3 board.
    screen = openLeague3();
    ASSERT_NE(screen, nullptr);
    stepFrame();
    EXPECT_TRUE(showsLine(screen, Vec2(120, 82)));
    EXPECT_TRUE(showsLine(screen, Vec2(176, 148)));
}

TEST_F(MatchSceneTest, EveryBoxsPowerStandsWhollyOnADarkPlate) {
    const auto endsWithPts = [](const std::string& text) {
        // The length check skips a string that is only "PTS" and has no number before it.
        return text.size() > 3 && text.compare(text.size() - 3, 3, "PTS") == 0;
    };
    for (const char* language : {"ko", "ja", "en"}) {
        setLanguage(language);
        for (const bool narrow : {true, false}) {
            MatchScene* screen = narrow ? openLeague1Final() : openLeague3();
            ASSERT_NE(screen, nullptr);
            std::vector<engine::Label*> powers;
            for (engine::Sprite* box : screen->boxes) {
                // Missing boxes give an empty child list, so the loop runs over every index of
                // boxes.
                for (engine::Node* child : box != nullptr ? box->getChildren() : engine::Vector<engine::Node*>()) {
                    auto* label = dynamic_cast<engine::Label*>(child);
                    if (label != nullptr && endsWithPts(label->getString())) {
                        // Power labels are hidden before the frame is drawn, so the sampled pixels
                        // show only the plate beneath them.
                        label->setVisible(false);
                        powers.push_back(label);
                    }
                }
            }
            ASSERT_FALSE(powers.empty());
            stepFrame();
            const host::FramePixels ground = frame();
            for (const engine::Label* power : powers) {
                const Vec2 right = power->convertToWorldSpace(Vec2(power->getContentSize().width, 0));
                // Only the white labels are measured, and only those whose right edge falls inside
                // the design width.
                if (power->getColor() != engine::Color3B::WHITE || right.x > matchtest::kDesignWidth) {
                    continue; // the black copy lies under the white one; boxes out of sight
                }
                const screentest::FrameRect rect = screentest::frameRectOf(power);
                // A row spread of at most 6 means the plate under the text is nearly flat. Any
                // part of the box picture crossing the text would raise it.
                EXPECT_LE(screentest::rowSpread(ground, rect), 6)
                    << language << ": the box's picture crosses \"" << power->getString() << "\"";
                // A contrast ratio of 4.5 against white is the least the plate must give for the
                // power text to read.
                EXPECT_GE(screentest::contrastRatio(engine::Color3B::WHITE, screentest::meanColour(ground, rect)), 4.5)
                    << language << ": \"" << power->getString() << "\" hardly stands out";
            }
        }
    }
}

TEST_F(MatchSceneTest, JapaneseTeamNamesInTheBoxesUseTheSystemFontAtSize11) {
    for (const char* language : {"ja", "en", "ko"}) {
        const bool japanese = std::string(language) == "ja";
        setLanguage(language);
        MatchScene* screen = openLeague1Final();
        ASSERT_NE(screen, nullptr);
        for (int box : {0, 1}) {
            // The box's labels: tier, name, power shadow, power.
            const auto* name = dynamic_cast<const engine::Label*>(screen->boxes[box]->getChildren().at(1));
            ASSERT_NE(name, nullptr);
            if (japanese) {
                EXPECT_FLOAT_EQ(name->getSystemFontSize(), MatchScene::kJapaneseNameSize) << "box " << box;
            } else {
                // Outside Japanese the name keeps a TTF config of size 15.
                EXPECT_FLOAT_EQ(name->getTTFConfig().fontSize, 15) << language << " box " << box;
            }
        }
    }
}

TEST_F(MatchSceneTest, TheOwnBoxShowsTheOwnTeam) {
    saveString(SaveKeys::kName, "Riverside");
    saveString(SaveKeys::kTeam, "Otters");
    saveInt(SaveKeys::kPow, 70);
    saveInt(SaveKeys::kSpeed, 80);
    saveInt(SaveKeys::kStamina, 90);
    saveInt(SaveKeys::kStripe1, 1);
    saveFloat(SaveKeys::kMyColor.name(1, 0), 1.0f);
    saveFloat(SaveKeys::kMyColor.name(1, 2), 0.5f);
    for (int k = 0; k < 3; ++k) GameDataManager::getInstance()->setHair(k, 12 + k, 40, 50, 300);
    MatchScene* screen = openLeague1Final();
    ASSERT_NE(screen, nullptr);

    // Tapping the own box opens the team table built from the saved name, team, stats, colours and
    // hairs.
    tap(boxCentre(screen, 0));
    ASSERT_NE(screen->teamTable, nullptr);
    const TeamTableNodes& table = screen->teamTableNodes;
    EXPECT_EQ(table.line1->getString(), "Riverside");
    EXPECT_EQ(table.line2->getString(), "Otters");
    EXPECT_EQ(table.power->getString(), "PW 70");
    EXPECT_EQ(table.stamina->getString(), "STP 90");
    // MyColor(1,0) = 1.0 gives 255. MyColor(1,1) is unset, so it reads 0. MyColor(1,2) = 0.5 gives
    // 127.
    EXPECT_EQ(table.shirts[0]->getColor(), engine::Color3B(255, 0, 127));
    EXPECT_EQ(table.hairs[2]->getColor(), engine::Color3B(40, 50, 300 & 0xff));
    EXPECT_EQ(screen->ownLook.hair[1].type, 13);
    EXPECT_EQ(screen->ownLook.shirtStripes, 1);
    // The box's own labels: the saved tier, team line and power total.
    EXPECT_EQ(screen->teamPower, 240);
}

TEST_F(MatchSceneTest, AnotherTeamGetsNewHairOnEveryTapAndATapElsewhereClosesTheTable) {
    MatchScene* screen = openLeague1Final();
    ASSERT_NE(screen, nullptr);
    tap(boxCentre(screen, 1));
    ASSERT_NE(screen->teamTable, nullptr);
    const std::string name = screen->teamTableNodes.line2->getString();
    const engine::Color3B firstHair = screen->teamTableNodes.hairs[0]->getColor();
    // A second tap on the same box rebuilds the table with the same name but with new random hair.
    tap(boxCentre(screen, 1));
    EXPECT_EQ(screen->teamTableNodes.line2->getString(), name);
    EXPECT_NE(screen->teamTableNodes.hairs[0]->getColor(), firstHair);
    // The power line is the team's total power scaled by its pow percent, using integer division
    // by 100.
    EXPECT_EQ(screen->teamTableNodes.power->getString(), "PW " + std::to_string(GameContent::teamStats(3).totalPower *
                                                                                GameContent::teamStats(3).powPercent / 100));

    // A tap far from any box closes the table and empties its layer.
    tap(Vec2(1200, 300));
    EXPECT_EQ(screen->teamTable, nullptr);
    EXPECT_TRUE(screen->layerTeamTable->getChildren().empty());
}

TEST_F(MatchSceneTest, OnTheScrolledWideBoardTheTableMovesWithTheBoard) {
    MatchScene* screen = openLeague3();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->layoutKind, 2);
    // The wide board lives in the scroll view's container, so it moves when the view scrolls.
    EXPECT_EQ(screen->matchBoard->getParent(), screen->container);
    stepFrames(2);
    keepFrame("match-list-wide.png");

    tap(boxCentre(screen, 2));
    ASSERT_NE(screen->teamTable, nullptr);
    const float unscrolledX = screen->teamTable->getPositionX();
    // Scrolling 300 points left and tapping again rebuilds the table. Its position must follow the
    // shifted box exactly.
    screen->scrollView->setContentOffset(Vec2(-300, 0));
    tap(boxCentre(screen, 2));
    ASSERT_NE(screen->teamTable, nullptr);
    EXPECT_FLOAT_EQ(screen->teamTable->getPositionX(), unscrolledX - 300);
}

TEST_F(MatchSceneTest, TheGroupHeadingShowsDuringTheGroupStageOnly) {
    const struct {
        int league;
        int victory;
        int subLeague;
        const char* group; // empty: no heading
    } cases[] = {{4, 0, 2, "Group B"}, {8, 2, 8, "Group H"}, {4, 3, 2, ""}, {3, 0, 2, ""}, {6, 1, 40, "Group H"}};
    for (const auto& c : cases) {
        saveLeague(c.league, c.victory);
        saveInt(SaveKeys::kSubLeague, c.subLeague);
        MatchScene* screen = openScreen<MatchScene>(&MatchScene::createScene);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->groupName, c.group) << c.league << " " << c.victory;
        // The heading node exists only when the expected group name is not empty.
        EXPECT_EQ(screen->groupHeading != nullptr, *c.group != '\0') << c.league << " " << c.victory;
    }
}

TEST_F(MatchSceneTest, AfterNextNothingElseActs) {
    MatchScene* screen = openLeague1Final();
    ASSERT_NE(screen, nullptr);
    // Once next has run, both the back call and a second next must do nothing.
    screen->onNext();
    screen->onBack();
    // Clearing the opponent type shows whether the second next wrote it again.
    saveInt(SaveKeys::kEnemyType, 0);
    screen->onNext();
    EXPECT_EQ(readInt(SaveKeys::kEnemyType), 0) << "a second next wrote again";
    stepFrames(2);
    // The first next still leads to the formation screen.
    EXPECT_TRUE(runs<FormationScene>());
}

TEST_F(MatchSceneTest, NextSavesTheOpponentAndBackLeavesForTheHub) {
    MatchScene* screen = openLeague1Final();
    ASSERT_NE(screen, nullptr);
    screen->onNext();
    // Next stores the other finalist, team 5, together with its formation.
    EXPECT_EQ(readInt(SaveKeys::kEnemyType), 5);
    EXPECT_EQ(readInt(SaveKeys::kEnemyFormation), 5);

    screen = openLeague1Final();
    ASSERT_NE(screen, nullptr);
    pressBackKey();
    // After the back key, next only reaches the popup state. Neither screen is running once the
    // frames pass.
    screen->onNext();
    EXPECT_EQ(screen->popupState, 1);
    stepFrames(2);
    EXPECT_FALSE(runs<MatchScene>());
    EXPECT_FALSE(runs<FormationScene>());
}

TEST_F(MatchSceneTest, AStatTotalBeyondTheIntsRangeStopsAtItsLimitInTheOwnBox) {
    const struct {
        int pow;
        int speed;
        int stamina;
        int total;
    } cases[] = {
        {INT_MAX, 1, 0, INT_MAX},
        {INT_MIN, 0, -1, INT_MIN},
        {INT_MAX, 1, -2, INT_MAX - 1}, // beyond the range on the way, inside it at the end
    };
    for (const auto& c : cases) {
        saveInt(SaveKeys::kPow, c.pow);
        saveInt(SaveKeys::kSpeed, c.speed);
        saveInt(SaveKeys::kStamina, c.stamina);
        MatchScene* screen = openLeague1Final();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->teamPower, c.total) << c.pow << " " << c.speed << " " << c.stamina;
        // The box's labels: tier, name, power shadow, power.
        const auto* power = dynamic_cast<const engine::Label*>(screen->boxes[0]->getChildren().at(3));
        ASSERT_NE(power, nullptr);
        EXPECT_EQ(power->getString(), std::to_string(c.total) + "PTS");
    }
}

TEST_F(MatchSceneTest, StoredValuesOutOfRangeOpenTheListAndTheFormationScreen) {
    saveLeague(2, 0);
    // League 2 takes 28 slots, so a stored count of two billion is cut down to 28.
    saveInt(SaveKeys::kEnemyNum, 2000000000);
    // A negative stored opponent type reaches the formation screen as 0.
    saveInt(SaveKeys::kEnemyType, -7);
    MatchScene* screen = openScreen<MatchScene>(&MatchScene::createScene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->slots.size(), 28u);
    stepFrames(2);
    FormationScene* formation = openScreen<FormationScene>(&FormationScene::createScene);
    ASSERT_NE(formation, nullptr);
    EXPECT_EQ(formation->opponentType, 0);
}

} // namespace
