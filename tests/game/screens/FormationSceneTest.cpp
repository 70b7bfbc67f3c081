// The formation screen: the arrows by mode and tier, the save at every press, back before start,
// the markers on the small pitch, the league opponent's hair for the match, the prize, names
// and messages that stay on their team tables, and the round's name on the title's plate.

#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/match/MatchEnums.h"
#include "game/screens/FormationScene.h"
#include "game/screens/RandomDraw.h"
#include "game/screens/TitleScene.h"
#include "game/shell/PvpExchange.h"
#include "tests/game/screens/FrameRegions.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// Each helper writes the save keys the formation screen reads when it opens, then opens it.
class FormationSceneTest : public screentest::ScreenHarness {
protected:
    // The league opponent is fixed at team 7 with formation 3, so only the player's tier and
    // formation vary.
    FormationScene* openLeagueMatch(int tier, int formation = 0) {
        saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::LEAGUE));
        saveInt(SaveKeys::kTier, tier);
        saveInt(SaveKeys::kFormationType, formation);
        saveInt(SaveKeys::kEnemyType, 7);
        saveInt(SaveKeys::kEnemyFormation, 3);
        return openScreen<FormationScene>(&FormationScene::createScene);
    }
    // Sets the league and the victory count that pick the round, at tier 8.
    FormationScene* openLeagueRound(int league, int victory) {
        saveInt(SaveKeys::kSelectLeague, league);
        saveInt(SaveKeys::kVictory, victory);
        return openLeagueMatch(8);
    }
    // Player 1 plays team 4 and player 2 plays team 40.
    FormationScene* openExhibition(MatchMode mode) {
        saveInt(SaveKeys::kSelectType, static_cast<int>(mode));
        saveInt(SaveKeys::k1pType, 4);
        saveInt(SaveKeys::k2pType, 40);
        return openScreen<FormationScene>(&FormationScene::createScene);
    }
    /// Whether a label at scale 1 on a team table lies within the table's 112 pixels for text.
    static bool withinTable(const engine::Label* label, float height = 0) {
        const engine::Size size = label->getContentSize();
        // A height of zero or less skips the height check.
        return size.width <= 112 && (height <= 0 || size.height <= height);
    }
    // Reads the store directly. A negative index reads the plain key; otherwise key.name(index)
    // picks the numbered key, such as a figure's hair.
    static int readInt(const SaveKey& key, int index = -1) {
        auto* store = engine::UserDefault::getInstance();
        return index < 0 ? store->getIntegerForKey(key.name()) : store->getIntegerForKey(key.name(index).c_str());
    }
};

// The tier sets how many formations the arrows cycle through: 6 at tier 1, 10 at tier 4, 14 at
// tier 8, and 16 at tiers 9 and 10. Previous from 0 wraps to count - 1 and next from there wraps
// to 0. Each press writes kFormationType at once.
TEST_F(FormationSceneTest, LeagueArrowsWrapWithinTheTiersFormationsAndSaveAtOnce) {
    struct Case {
        int tier;
        int count;
    };
    for (const Case c : {Case{1, 6}, Case{4, 10}, Case{8, 14}, Case{9, 16}, Case{10, 16}}) {
        FormationScene* screen = openLeagueMatch(c.tier);
        ASSERT_NE(screen, nullptr);
        screen->onChangeFormation(FormationScene::kPreviousFormation);
        EXPECT_EQ(screen->ownFormation, c.count - 1) << "tier " << c.tier;
        EXPECT_EQ(readInt(SaveKeys::kFormationType), c.count - 1) << "tier " << c.tier;
        EXPECT_EQ(screen->ownFormationLabel->getString(), GameContent::formationInfo(c.count - 1).name);
        screen->onChangeFormation(FormationScene::kNextFormation);
        EXPECT_EQ(readInt(SaveKeys::kFormationType), 0) << "tier " << c.tier;
    }
}

// With two players, both sides cycle 16 formations: previous from 0 gives 15, and twice on the
// second side gives 14.
TEST_F(FormationSceneTest, ExhibitionArrowsByMode) {
    FormationScene* screen = openExhibition(MatchMode::TWO_PLAYERS);
    ASSERT_NE(screen, nullptr);
    screen->onChangeFormation(FormationScene::kPreviousFormation);
    screen->onChangeSecondFormation(FormationScene::kPreviousFormation);
    screen->onChangeSecondFormation(FormationScene::kPreviousFormation);
    EXPECT_EQ(readInt(SaveKeys::k1pFormation), 15);
    EXPECT_EQ(readInt(SaveKeys::k2pFormation), 14);
    EXPECT_EQ(screen->opponentFormationLabel->getString(), GameContent::formationInfo(14).name);
    screen->onChangeFormation(FormationScene::kNextFormation);
    EXPECT_EQ(readInt(SaveKeys::k1pFormation), 0);

    // Zeroes the saved formations so the next screen starts both sides at 0.
    saveInt(SaveKeys::k1pFormation, 0);
    saveInt(SaveKeys::k2pFormation, 0);
    screen = openExhibition(MatchMode::VERSUS_COMPUTER);
    ASSERT_NE(screen, nullptr);
    // Against the computer, the second side's arrow leaves that formation unchanged at 0.
    screen->onChangeSecondFormation(FormationScene::kNextFormation);
    EXPECT_EQ(screen->secondFormation, 0) << "the computer's formation is not the player's";
    screen->onChangeFormation(FormationScene::kNextFormation);
    EXPECT_EQ(readInt(SaveKeys::k1pFormation), 1);
    // An exhibition against the computer is priced at 300.
    EXPECT_EQ(readInt(SaveKeys::kMatchPrice), 300);
}

// Tier 9, own formation 5, and opponent formation 3 from openLeagueMatch.
TEST_F(FormationSceneTest, MarkersMirrorTheOpponentsFormation) {
    FormationScene* screen = openLeagueMatch(9, 5);
    ASSERT_NE(screen, nullptr);
    stepFrames(2);
    keepFrame("formation.png");
    const Vec2 own = screen->ownMarkers[10]->getPosition();
    const Vec2 opponent = screen->opponentMarkers[10]->getPosition();
    // Marker 10's x values sum to 358: the opponent's marker mirrors the own one about x 179 at
    // the same height.
    EXPECT_NEAR(own.x, 28.73f, 0.01f);
    EXPECT_NEAR(own.y, 104.44f, 0.01f);
    EXPECT_NEAR(opponent.x, 329.27f, 0.01f);
    EXPECT_NEAR(opponent.y, 104.44f, 0.01f);
    // 22 markers, which is 11 per side.
    EXPECT_EQ(screen->formationTable->getChildrenCount(), 22);
    EXPECT_EQ(screen->opponentFormationLabel->getString(), GameContent::formationInfo(3).name);
}

// The opponent's hair for figures 1 to 3 goes to the indexed keys and colours the table's hair
// sprites with the same RGB. Reopening draws new hair.
TEST_F(FormationSceneTest, TheLeagueOpponentsHairIsDrawnAnewAndSavedForTheMatch) {
    FormationScene* screen = openLeagueMatch(2);
    ASSERT_NE(screen, nullptr);
    const CardHair first = screen->opponentLook.hair;
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(readInt(SaveKeys::kHair2Type, n), first[n - 1].type);
        EXPECT_EQ(readInt(SaveKeys::kHair2ColorR, n), first[n - 1].red);
        EXPECT_EQ(readInt(SaveKeys::kHair2ColorG, n), first[n - 1].green);
        EXPECT_EQ(readInt(SaveKeys::kHair2ColorB, n), first[n - 1].blue);
        const FigureHair& hair = first[n - 1];
        EXPECT_EQ(screen->opponentTableNodes.hairs[n - 1]->getColor(),
                  engine::Color3B(uint8_t(hair.red), uint8_t(hair.green), uint8_t(hair.blue)));
    }
    screen = openLeagueMatch(2);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->opponentLook.hair, first);
    // League 0 against team 7 (tier 1): 90 + 50.
    EXPECT_EQ(readInt(SaveKeys::kMatchPrice), 140);
}

// The screen's random engine gets the same seed as rolls. The first 1 to 100 roll is thrown away
// and the second is priced by pvpMatchPrice. While the search runs, start stays disabled, the
// opponent's table has no bodies, and the own power shows kPvpPow.
TEST_F(FormationSceneTest, PvpWaitsForItsOpponentAndPricesTheMatchWithItsSecondRoll) {
    saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::PVP));
    saveInt(SaveKeys::kPvpFormationType, 15);
    saveInt(SaveKeys::kPvpPow, 77);
    for (unsigned seed = 1; seed <= 12; ++seed) {
        engine::getRandomEngine().seed(seed);
        std::mt19937 rolls(seed);
        drawInt(rolls, 1, 100);
        const int expected = pvpMatchPrice(drawInt(rolls, 1, 100));
        FormationScene* screen = openScreen<FormationScene>(&FormationScene::createScene);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(readInt(SaveKeys::kMatchPrice), expected) << seed;
        EXPECT_FALSE(screen->nextButton->isEnabled());
        EXPECT_EQ(screen->opponentTableNodes.bodies[0], nullptr);
        EXPECT_EQ(screen->ownTableNodes.power->getString(), "PW 77");
    }
    // The last opened screen starts at formation 15, and next wraps it to 0, which is passed on to
    // the exchange.
    FormationScene* screen = running<FormationScene>();
    screen->onChangeFormation(FormationScene::kNextFormation);
    EXPECT_EQ(PvpExchange::getInstance()->ownFormation, 0);
}

// After back is accepted, onStart opens no match: two frames later neither this screen nor a match
// runs.
TEST_F(FormationSceneTest, AnAcceptedBackBlocksStart) {
    FormationScene* screen = openLeagueMatch(3);
    ASSERT_NE(screen, nullptr);
    pressBackKey();
    screen->onStart();
    stepFrames(2);
    EXPECT_FALSE(runs<FormationScene>());
    EXPECT_FALSE(runs<GameScene>());
}

TEST_F(FormationSceneTest, StartOpensTheMatch) {
    FormationScene* screen = openLeagueMatch(3);
    ASSERT_NE(screen, nullptr);
    // Three frames let the scene change run.
    tap(centreOf(screen->nextButton));
    stepFrames(3);
    EXPECT_TRUE(runs<GameScene>());
}

// Opening in PVP mode starts exactly one search, counted by searchNumber.
TEST_F(FormationSceneTest, PvpPanelSearchesThenShowsTheOpponentOnce) {
    saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::PVP));
    saveInt(SaveKeys::kPvpFormationType, 2);
    PvpExchange* exchange = PvpExchange::getInstance();
    const std::uint64_t searchesBefore = exchange->searchNumber;
    FormationScene* screen = openScreen<FormationScene>(&FormationScene::createScene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(exchange->searchNumber, searchesBefore + 1) << "the own codes are reported";
    ASSERT_NE(screen->searchingLabel, nullptr);
    EXPECT_EQ(screen->searchingLabel->getString(), "Searching...");
    EXPECT_EQ(screen->opponentTableNodes.power, nullptr) << "no figures";
    EXPECT_FALSE(screen->nextButton->isEnabled());
    keepFrame("formation-pvp-searching.png");

    // An opponent found after a few frames.
    stepFrames(3);
    // The fields are filled before the state becomes OPPONENT_READY, and one frame later the
    // tables show them. Wins come from the first value of opponentTeam (12), power and speed from
    // its fourth and fifth (130, 90), and the shirt from the first three uniform values.
    exchange->ownRank = 4;
    exchange->ownTeam.wins = 9;
    exchange->ownAlias = "Keeper";
    exchange->opponentRank = 5;
    exchange->opponentAlias = "Rival";
    exchange->opponentTeam = {12, 1, 0, 130, 90, 80, 140};
    exchange->opponentUniform = {200, 30, 30, 20, 20, 160};
    exchange->opponentFormation = 7;
    for (PvpFeaturedHair& hair : exchange->opponentHair) {
        hair = {5, 90, 60, 30};
    }
    exchange->searchState = PvpSearchState::OPPONENT_READY;
    stepFrames(1);
    EXPECT_EQ(screen->ownTableNodes.line1->getString(), "Rank:4 Win:9");
    EXPECT_EQ(screen->ownTableNodes.line2->getString(), "Keeper");
    ASSERT_NE(screen->opponentTableNodes.power, nullptr);
    EXPECT_EQ(screen->opponentTableNodes.line1->getString(), "Rank:5 Win:12");
    EXPECT_EQ(screen->opponentTableNodes.line2->getString(), "Rival");
    EXPECT_EQ(screen->opponentTableNodes.power->getString(), "POW 130");
    EXPECT_EQ(screen->opponentTableNodes.speed->getString(), "SPD 90");
    EXPECT_EQ(screen->opponentTableNodes.shirts[0]->getColor(), engine::Color3B(200, 30, 30));
    EXPECT_FALSE(screen->searchingLabel->isVisible());
    EXPECT_TRUE(screen->nextButton->isEnabled());
    stepFrames(1);
    keepFrame("formation-pvp-filled.png");

    // The poll has stopped: a state the exchange would move on stays.
    exchange->searchState = PvpSearchState::OWN_RANK_KNOWN;
    // The screen no longer polls, so it leaves a state written after it found its opponent
    // untouched.
    stepFrames(3);
    EXPECT_EQ(exchange->searchState, PvpSearchState::OWN_RANK_KNOWN);

    // Next moves the own formation from 2 to 3, while the second side keeps the opponent's 7.
    screen->onChangeFormation(FormationScene::kNextFormation);
    EXPECT_EQ(screen->firstFormation, 3);
    EXPECT_EQ(screen->secondFormation, 7);
    EXPECT_EQ(screen->opponentFormationLabel->getString(), GameContent::formationInfo(7).name);
}

// The search ends with no opponent: the message replaces the search text, start stays disabled,
// and back returns to the title.
TEST_F(FormationSceneTest, PvpSearchWithoutAnOpponentSaysSoAndBackLeaves) {
    saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::PVP));
    FormationScene* screen = openScreen<FormationScene>(&FormationScene::createScene);
    ASSERT_NE(screen, nullptr);
    PvpExchange::getInstance()->endSearch();
    stepFrames(2);
    EXPECT_EQ(screen->searchingLabel->getString(), "No opponent found.");
    EXPECT_FALSE(screen->nextButton->isEnabled());
    EXPECT_EQ(screen->opponentTableNodes.power, nullptr);
    pressBackKey();
    stepFrames(2);
    EXPECT_TRUE(runs<TitleScene>());
}

TEST_F(FormationSceneTest, PvpSearchEndsWithItsMessageWhereTheSearchTextStood) {
    // A line of lettering: a run of frame rows where the label changes the picture, and the
    // middle of the columns it changes there.
    struct Line {
        // Rows y0 to y1 and columns x0 to x1, both half-open.
        int y0 = 0;
        int y1 = 0;
        int x0 = 0;
        int x1 = 0;
        float middleX() const { return (x0 + x1) / 2.0f; }
    };
    // Renders the area with the label hidden and then shown, and marks the pixels whose colour
    // changes. Changed rows are grouped into lines, and a row that does not follow the last line
    // starts a new one. Changes on rows 10 to 12 and on row 15 give two lines.
    const auto linesOf = [this](engine::Label* label, const screentest::FrameRect& area) {
        label->setVisible(false);
        stepFrame();
        const host::FramePixels ground = frame();
        label->setVisible(true);
        stepFrame();
        const host::FramePixels shown = frame();
        std::vector<Line> lines;
        for (int y = area.y0; y < area.y1; ++y) {
            for (int x = area.x0; x < area.x1; ++x) {
                // Only the first three channels are compared; the fourth is ignored.
                if (std::equal(ground.at(x, y), ground.at(x, y) + 3, shown.at(x, y))) continue;
                if (lines.empty() || lines.back().y1 < y) lines.push_back({y, y, x, x});
                Line& line = lines.back();
                line.y1 = y + 1;
                line.x0 = std::min(line.x0, x);
                line.x1 = std::max(line.x1, x + 1);
            }
        }
        return lines;
    };
    for (const char* language : {"ko", "ja", "en"}) {
        setLanguage(language);
        saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::PVP));
        FormationScene* screen = openScreen<FormationScene>(&FormationScene::createScene);
        ASSERT_NE(screen, nullptr);
        // Inside the table's frame: round its corners the scrolling background shows.
        constexpr int kFrame = 10;
        screentest::FrameRect table = screentest::frameRectOf(screen->opponentTable);
        // The frame is inset by 10 pixels on each side.
        table = {table.x0 + kFrame, table.y0 + kFrame, table.x1 - kFrame, table.y1 - kFrame};
        const std::vector<Line> searching = linesOf(screen->searchingLabel, table);
        // The search text must render as one line.
        ASSERT_EQ(searching.size(), 1u) << language;
        const float middleX = searching[0].middleX();
        const float middleY = (searching[0].y0 + searching[0].y1) / 2.0f;

        PvpExchange::getInstance()->endSearch();
        stepFrames(2);
        const std::vector<Line> message = linesOf(screen->searchingLabel, table);
        ASSERT_FALSE(message.empty()) << language;
        // Lettering is centred by its advances, not its ink: a few pixels of slack.
        constexpr float kSlack = 4;
        for (const Line& line : message) {
            EXPECT_NEAR(line.middleX(), middleX, kSlack) << language << ": " << screen->searchingLabel->getString();
        }
        // The message block's vertical middle, from its first line's top to its last line's
        // bottom, must sit where the search text's middle was.
        EXPECT_NEAR((message.front().y0 + message.back().y1) / 2.0f, middleY, kSlack) << language;
        keepFrame(std::string("formation-pvp-no-opponent-") + language + ".png");
    }
}

// Teams 14 and 26 in Japanese supply the widest nickname and city.
TEST_F(FormationSceneTest, KoreanAndJapaneseNamesAndMessagesStayOnTheTeamTables) {
    // The widest nickname and city among the teams.
    setLanguage("ja");
    saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::VERSUS_COMPUTER));
    saveInt(SaveKeys::k1pType, 14);
    saveInt(SaveKeys::k2pType, 26);
    FormationScene* screen = openScreen<FormationScene>(&FormationScene::createScene);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(withinTable(screen->ownTableNodes.line1)) << screen->ownTableNodes.line1->getString();
    EXPECT_TRUE(withinTable(screen->opponentTableNodes.line2)) << screen->opponentTableNodes.line2->getString();
    // The opponent's second line is set smaller than 17 to fit the table.
    EXPECT_LT(screen->opponentTableNodes.line2->getTTFConfig().fontSize, 17);
    keepFrame("formation-ja-wide-names.png");

    // The PVP search's message and the own team's lines, written once the search ends.
    for (const char* language : {"ko", "ja"}) {
        setLanguage(language);
        saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::PVP));
        screen = openScreen<FormationScene>(&FormationScene::createScene);
        ASSERT_NE(screen, nullptr);
        PvpExchange::getInstance()->endSearch();
        stepFrames(2);
        // Above its place, the little pitch of the table has room for two lines.
        EXPECT_TRUE(withinTable(screen->searchingLabel, 56)) << language;
    }
    PvpExchange* exchange = PvpExchange::getInstance();
    // Reopens in PVP mode, still in Japanese from the loop above.
    screen = openScreen<FormationScene>(&FormationScene::createScene);
    ASSERT_NE(screen, nullptr);
    exchange->ownRank = 1234;
    exchange->ownTeam.wins = 567;
    // A long Japanese alias and large rank and win numbers must still fit the own table.
    exchange->ownAlias = "キーボードせんしだん";
    exchange->opponentAlias = "Rival";
    exchange->searchState = PvpSearchState::OPPONENT_READY;
    stepFrames(1);
    EXPECT_TRUE(withinTable(screen->ownTableNodes.line1)) << screen->ownTableNodes.line1->getString();
    EXPECT_TRUE(withinTable(screen->ownTableNodes.line2)) << screen->ownTableNodes.line2->getString();
}

// Each round's label must stand on a background that barely varies, with enough contrast to read.
TEST_F(FormationSceneTest, TheRoundsNameStandsOnThePlainPlateOfTheTitle) {
    struct Case {
        int league;
        int victory;
    };
    // The widest English round ("Quarter final match") and the final of league 0.
    for (const Case c : {Case{8, 3}, Case{0, 0}}) {
        for (const char* language : {"ko", "ja", "en"}) {
            setLanguage(language);
            FormationScene* screen = openLeagueRound(c.league, c.victory);
            ASSERT_NE(screen, nullptr);
            // The title holds only the round's label.
            ASSERT_EQ(screen->title->getChildren().size(), 1u);
            auto* round = dynamic_cast<engine::Label*>(screen->title->getChildren().front());
            ASSERT_NE(round, nullptr);
            // Hides the label so the frame shows the background under it.
            round->setVisible(false);
            stepFrame();
            const host::FramePixels ground = frame();
            const screentest::FrameRect rect = screentest::frameRectOf(round);
            ASSERT_FALSE(rect.empty()) << language << ": " << round->getString();
            // The background under the label's rectangle may spread by at most 6 as rowSpread
            // measures it, and the label's colour must reach a contrast ratio of 4.5 against its
            // mean.
            EXPECT_LE(screentest::rowSpread(ground, rect), 6)
                << language << ": the background crosses \"" << round->getString() << "\"";
            EXPECT_GE(screentest::contrastRatio(round->getColor(), screentest::meanColour(ground, rect)), 4.5)
                << language << ": \"" << round->getString() << "\" hardly stands out";
        }
    }
}

} // namespace
