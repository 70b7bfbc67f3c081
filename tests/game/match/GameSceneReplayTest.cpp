// The match screen replays: a seed and the saved values decide everything its set-up draws. And it
// comes up whatever the saved values hold.

#include "tests/game/match/MatchHarness.h"

#include "game/match/DeveloperMatch.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

namespace {

// Adds one helper that turns a seeded league opening into text, so two openings can be compared as
// strings.
class GameSceneReplay : public matchtest::MatchHarness {
protected:
    /// The set-up of a league match with everything on, as text, from `seed`.
    std::string setUpFrom(unsigned seed) {
        presetLeague(5, 20);
        saveInt(SaveKeys::kVictory, 1);
        setSound(true, true, true);
        audio.calls.clear();
        scores.clear();
        engine::getRandomEngine().seed(seed);
        openMatch();
        stepSeconds(1.0f);
        const std::string text = describe();
        closeMatch();
        return text;
    }
};

// Seed 7 twice gives the same text and seed 8 gives different text. The searches below show that
// the score, the music and the whistle all appear in it.
TEST_F(GameSceneReplay, TheSameSeedGivesTheSameMatch) {
    const std::string first = setUpFrom(7);
    EXPECT_EQ(setUpFrom(7), first);
    EXPECT_NE(setUpFrom(8), first);
    // Every kind of draw went into it.
    EXPECT_NE(first.find("score 61 on board 0"), std::string::npos);
    EXPECT_NE(first.find("playBackgroundMusic(sound/bgm2.mp3"), std::string::npos);
    EXPECT_NE(first.find("playEffect(sound/whistle.WAV"), std::string::npos);
}

// Each row saves values that no table row or range holds. Opening must still succeed, log a line
// naming each bad value, fall back to row 0 and field eleven players.
TEST_F(GameSceneReplay, OutOfRangeSavedValuesOpenTheScreenWithALogLineEach) {
    const struct {
        const char* name;
        void (*preset)();
        std::vector<const char*> lines;
    } cases[] = {
        {"league",
         [] {
             presetLeague();
             saveInt(SaveKeys::kEnemyType, 64);
             saveInt(SaveKeys::kFormationType, 16);
             saveInt(SaveKeys::kEnemyFormation, -1);
             saveFloat(SaveKeys::kMyColor.name(1, 0), 7.5f);
         },
         {"formationInfos has no row 16", "formationInfos has no row -1", "teamLooks has no row 64",
          "MyColor10 = 7.5 lies outside 0..1"}},
        {"exhibition",
         [] {
             // The expected lines name -3 and 99 as team rows and 40 and -7 as formation rows.
             presetExhibition(MatchMode::VERSUS_COMPUTER, -3, 99, 40, -7);
         },
         {"formationInfos has no row 40", "formationInfos has no row -7", "teamLooks has no row -3",
          "teamLooks has no row 99"}},
    };
    for (const auto& c : cases) {
        c.preset();
        // Made after the preset, so only the lines written while opening and running are captured.
        testsupport::CapturedLog log;
        ASSERT_NE(openMatch(), nullptr) << c.name;
        stepSeconds(0.5f);
        for (const char* line : c.lines) {
            EXPECT_GE(log.linesContaining(line), 1u) << c.name << ": " << line << "\n" << log.text();
        }
        // Row 0 stands in for a row the table does not have.
        EXPECT_EQ(match->teams.formation1, 0) << c.name;
        EXPECT_EQ(match->teams.formation2, 0) << c.name;
        EXPECT_EQ(match->teams.opponentTeam, 0) << c.name;
        EXPECT_EQ(match->teams.exhibitionTeam1, 0) << c.name;
        EXPECT_EQ(match->teams.exhibitionTeam2, 0) << c.name;
        EXPECT_EQ(match->teams.team1.size(), 11u);
        closeMatch();
    }
}

// An unknown kSelectType of 7 is logged once and played as 1P vs CPU. The preset's second team,
// 40, is kept.
TEST_F(GameSceneReplay, AModeThatDoesNotExistIsPlayedAgainstTheComputer) {
    presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
    saveInt(SaveKeys::kSelectType, 7);
    testsupport::CapturedLog log;
    ASSERT_NE(openMatch(), nullptr);
    EXPECT_EQ(log.linesContaining("SelectType 7 names no match mode"), 1u);
    EXPECT_EQ(match->screen.mode, MatchMode::VERSUS_COMPUTER);
    EXPECT_EQ(match->flow.state, MatchState::READY);
    EXPECT_EQ(match->teams.exhibitionTeam2, 40);
}

// With no campaign team saved, the developer match logs that once and saves a 1P vs CPU set-up
// with k2pType 8. After presetLeague it logs nothing of the kind and saves the league mode. Either
// way the scene runs.
TEST_F(GameSceneReplay, TheDeveloperMatchPresetsATeamOnAFreshDataFolder) {
    engine::Scene* scene = nullptr;
    {
        // The inner scope ends this capture before the second one starts, so each count covers
        // only its own createDeveloperMatch call.
        testsupport::CapturedLog log;
        scene = createDeveloperMatch();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(log.linesContaining("no campaign team saved"), 1u);
        // Its three featured figures a side wear saved hair.
        EXPECT_EQ(log.linesContaining("hair type"), 0u);
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey(SaveKeys::kSelectType.name()), static_cast<int>(MatchMode::VERSUS_COMPUTER));
    EXPECT_EQ(store->getIntegerForKey(SaveKeys::k2pType.name()), 8);
    ASSERT_NE(runMatch(scene), nullptr);

    // A saved campaign team plays its league match as saved.
    presetLeague();
    testsupport::CapturedLog log;
    scene = createDeveloperMatch();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log.linesContaining("no campaign team saved"), 0u);
    EXPECT_EQ(store->getIntegerForKey(SaveKeys::kSelectType.name()), static_cast<int>(MatchMode::LEAGUE));
    ASSERT_NE(runMatch(scene), nullptr);
}

} // namespace
