// The match screen by mode: the state it starts in, the league's start bookkeeping, the music.

#include "tests/game/match/MatchHarness.h"

#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

using audiotest::AudioCall;
using matchtest::ScoreReport;

// Adds nothing to the harness: each test sets saved values with a preset, opens the screen with
// openMatch, and reads the match's records through match.
class GameSceneModes : public matchtest::MatchHarness {};

// Every row runs its preset and then opens a screen. The row checks three things: the starting
// state, that no touch is tracked (-1), and that the 1P and 2P touch areas exist exactly when the
// state is WAITING.
TEST_F(GameSceneModes, EachModeStartsInItsState) {
    const struct {
        const char* name;
        // Each row's lambda captures nothing, so it converts to this plain function pointer.
        void (*preset)();
        MatchState state;
    } cases[] = {
        {"first league match", [] { presetLeague(); saveBool(SaveKeys::kIsTuto, false); }, MatchState::TUTORIAL_BOX},
        {"later league match", [] { presetLeague(); }, MatchState::READY},
        {"1P vs CPU", [] { presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40); }, MatchState::READY},
        {"PVP", [] { presetPvp(); }, MatchState::READY},
        {"1P vs 2P", [] { presetExhibition(MatchMode::TWO_PLAYERS, 4, 40); }, MatchState::WAITING},
    };
    for (const auto& c : cases) {
        c.preset();
        // The state is read straight after opening, so the preset's values must already be saved
        // when openMatch runs.
        ASSERT_NE(openMatch(), nullptr) << c.name;
        EXPECT_EQ(match->flow.state, c.state) << c.name;
        EXPECT_EQ(match->flow.trackedTouchId, -1) << c.name;
        // Only 1P vs 2P has the touch areas.
        EXPECT_EQ(match->hud.area1P != nullptr, c.state == MatchState::WAITING) << c.name;
        // Closing here lets the next row open a screen of its own from its own preset.
        closeMatch();
    }
}

// The ready check stays at step 0 through 0.45 s and reaches step 1 by 0.55 s. Meanwhile the first
// area fades in and is fully opaque by step 1; the second area stays transparent and the state
// stays WAITING.
TEST_F(GameSceneModes, TwoPlayersSeeTheFirstAreaAndTheReadyCheckStarts) {
    presetExhibition(MatchMode::TWO_PLAYERS, 4, 40);
    openMatch();
    stepSeconds(0.25f);
    EXPECT_EQ(match->flow.readyCheckStep, 0);
    EXPECT_GT(match->hud.area1P->getOpacity(), 0);
    EXPECT_LT(match->hud.area1P->getOpacity(), 255);
    EXPECT_EQ(match->hud.area2P->getOpacity(), 0);
    stepSeconds(0.2f);
    EXPECT_EQ(match->flow.readyCheckStep, 0);
    stepSeconds(0.1f);
    EXPECT_EQ(match->flow.readyCheckStep, 1);
    EXPECT_EQ(match->hud.area1P->getOpacity(), 255);
    EXPECT_EQ(match->flow.state, MatchState::WAITING);
    // The check waits for player 1 now: a second call changes nothing.
    match->advanceReadyCheck();
    EXPECT_EQ(match->flow.readyCheckStep, 1);
}

// Opening a league screen books the match as lost before it is played. Losses go from 3 to 4,
// kIsLeague is cleared, kMonthCheck goes back to 0 and one score is reported. The date moves on by
// one, but a saved 12 stays 12.
TEST_F(GameSceneModes, ALeagueMatchIsBookedAsALossWhenItStarts) {
    const struct {
        int date;
        int dateAfter;
    } cases[] = {{5, 6}, {11, 12}, {12, 12}};
    for (const auto& c : cases) {
        presetLeague(5);
        saveInt(SaveKeys::kVictory, 1);
        saveInt(SaveKeys::kLose, 3);
        saveInt(SaveKeys::kDate, c.date);
        saveBool(SaveKeys::kIsLeague, true);
        saveInt(SaveKeys::kMonthCheck, 1);
        // Only the report made by this opening is compared, so earlier ones are dropped.
        scores.clear();
        openMatch();
        engine::UserDefault* store = engine::UserDefault::getInstance();
        EXPECT_EQ(store->getIntegerForKey(SaveKeys::kLose.name()), 4) << "date " << c.date;
        EXPECT_FALSE(store->getBoolForKey(SaveKeys::kIsLeague.name()));
        EXPECT_EQ(store->getIntegerForKey(SaveKeys::kDate.name()), c.dateAfter);
        EXPECT_EQ(store->getIntegerForKey(SaveKeys::kMonthCheck.name()), 0);
        // League 5 with one win: 10 x 5 + 1 + 10.
        EXPECT_EQ(scores, (std::vector<ScoreReport>{{61, 0}}));
        closeMatch();
    }
}

// Against the computer, opening writes neither the loss count nor the date, and reports no score.
TEST_F(GameSceneModes, ExhibitionsBookNothing) {
    presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
    saveInt(SaveKeys::kLose, 3);
    saveInt(SaveKeys::kDate, 5);
    openMatch();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kLose.name()), 3);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kDate.name()), 5);
    EXPECT_TRUE(scores.empty());
}

// The first argument of setSound turns the music off and the second keeps the effects on. Eleven
// seconds covers the ten-second limit for the second tune checked in the next test.
TEST_F(GameSceneModes, WithTheSoundOffNoMusicIsEverPlayed) {
    presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
    setSound(false, true, false);
    openMatch();
    stepSeconds(11);
    EXPECT_TRUE(audio.callsOf("playBackgroundMusic").empty());
    // The kick-off whistle follows the effects setting alone.
    EXPECT_EQ(audio.callsOf("playEffect"), (std::vector<AudioCall>{{"playEffect", "sound/whistle.WAV"}}));
}

// The music is on and the effects are off. The first tune starts at once; the loop then counts
// steps until the second tune starts.
TEST_F(GameSceneModes, TheSecondTuneFollowsAfterAWholeNumberOfSeconds) {
    presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
    setSound(true, false, false);
    openMatch();
    EXPECT_EQ(audio.callsOf("playBackgroundMusic"),
              (std::vector<AudioCall>{{"playBackgroundMusic", "sound/bgm2.mp3", true}}));
    // The screen's actions have run for one step when it opens; count the steps after that until
    // the second tune.
    int updates = 1;
    // The loop gives up after eleven seconds of steps, and the size assertion below then fails
    // instead of the loop running on.
    while (audio.callsOf("playBackgroundMusic").size() < 2 && updates < 11 * matchtest::kStepsPerSecond) {
        stepFrame();
        ++updates;
    }
    const std::vector<AudioCall> music = audio.callsOf("playBackgroundMusic");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[1], (AudioCall{"playBackgroundMusic", "sound/bgm3.mp3", true}));
    // This rounds to the nearest second. If there were 60 steps a second, 301 updates give (301 +
    // 30) / 60 = 5 seconds.
    const int seconds = (updates + matchtest::kStepsPerSecond / 2) / matchtest::kStepsPerSecond;
    EXPECT_GE(seconds, 1);
    EXPECT_LE(seconds, 10);
    // A step short of a whole second may still be below it in single precision.
    EXPECT_GE(updates - seconds * matchtest::kStepsPerSecond, 0) << updates << " updates";
    EXPECT_LE(updates - seconds * matchtest::kStepsPerSecond, 1) << updates << " updates";
    // No whistle with the effects off.
    EXPECT_TRUE(audio.callsOf("playEffect").empty());
}

} // namespace
