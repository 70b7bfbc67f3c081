// A whole league match against the computer, played headless by a scripted test player from the
// kick-off to the result pop-up and its OK, twice with one seed (the same event log and final
// frame, byte for byte) and once with another (a different log).

#include "tests/game/match/StoppageFixtures.h"

#include "engine/scene/Label.h"
#include "game/screens/GameAfterScene.h"
#include "game/screens/ManagerScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using matchtest::HandBack;

/// Enough frames for two halves at fast-forward, their stoppages and extra time.
constexpr int kFrameLimit = 40000;
/// The test player's drag, this far back from the ball.
constexpr float kDragBack = 120.0f;
constexpr float kDragAside = 60.0f;

struct MatchRun {
    std::string log;
    std::string finalFramePath;
    bool reachedResult = false;
    HandBack handBack = HandBack::OTHER;
    int leagueResult = 0;
    int win = 0;
    int lose = 0;
};

class GameSceneWholeMatch : public matchtest::StoppageHarness {
protected:
    /// The test player plays the match of `seed` to its result and presses its OK.
    MatchRun play(unsigned seed, const std::string& frameName) {
        engine::getRandomEngine().seed(seed);
        setSound(false, true, false);
        presetLeague();
        // Each run starts from the same career.
        for (const SaveKey* key : {&SaveKeys::kVictory, &SaveKeys::kWin, &SaveKeys::kLose, &SaveKeys::kDate,
                                   &SaveKeys::kGold, &SaveKeys::kLeagueResult}) {
            saveInt(*key, 0);
        }
        saveInt(SaveKeys::kMatchPrice, 200);
        openMatch();
        MatchRun run;
        std::ostringstream log;
        // The harness's records outlive a run: each run logs only what it made.
        std::size_t heard = audio.calls.size();
        std::size_t reported = scores.size();
        std::size_t unlocked = achievements.size();
        matchtest::TestPlayerHands hands;
        for (int f = 0; f < kFrameLimit; ++f) {
            playFrame(hands, [this] { return dragVector(); });

            log << f << " state " << static_cast<int>(match->flow.state) << " out "
                << static_cast<int>(match->flow.ballOut) << " score " << match->flow.score1 << "-"
                << match->flow.score2 << " clock "
                << (match->hud.clockLabel != nullptr ? match->hud.clockLabel->getString() : "-") << "\n";
            for (; heard < audio.calls.size(); ++heard) {
                log << "  " << audio.calls[heard] << "\n";
            }
            for (; reported < scores.size(); ++reported) {
                log << "  score " << scores[reported].value << " on board " << scores[reported].board << "\n";
            }
            for (; unlocked < achievements.size(); ++unlocked) {
                log << "  achievement " << achievements[unlocked] << "\n";
            }
            if (showsResult()) {
                run.reachedResult = true;
                break;
            }
        }
        run.log = log.str();
        run.finalFramePath = writeFrame(frameName);
        if (run.reachedResult) {
            tapItem(menuItemsUnder(match->screen.hudLayer).front(), 5);
            match = nullptr;
            stepFrame();
            run.handBack = runningScreen();
        }
        run.leagueResult = savedInt(SaveKeys::kLeagueResult);
        run.win = savedInt(SaveKeys::kWin);
        run.lose = savedInt(SaveKeys::kLose);
        closeMatch();
        return run;
    }

    /// Back from the ball, away from the goal team 1 attacks; a throw-in or a corner is dragged
    /// away from the field so that it goes into it.
    engine::Vec2 dragVector() const {
        const float attack = match->clock.period == 2 ? -1.0f : 1.0f;
        engine::Vec2 drag(-attack * kDragBack, 0);
        switch (match->flow.ballOut) {
        case BallOutState::TOP_TOUCHLINE: drag.y = kDragAside; break;
        case BallOutState::BOTTOM_TOUCHLINE: drag.y = -kDragAside; break;
        default: break;
        }
        if (match->flow.state == MatchState::CORNER_KICK) {
            const bool upper = match->flow.ballOut == BallOutState::LEFT_END_ABOVE ||
                               match->flow.ballOut == BallOutState::RIGHT_END_ABOVE;
            drag = engine::Vec2(attack * kDragBack, upper ? kDragAside : -kDragAside);
        }
        return drag;
    }

    static std::string fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(GameSceneWholeMatch, AScriptedLeagueMatchReplaysByteForByte) {
    const int losesBefore = 0;
    const MatchRun first = play(matchtest::kSeed, "whole_match_1.png");
    ASSERT_TRUE(first.reachedResult) << "no result within " << kFrameLimit << " frames";
    const MatchRun second = play(matchtest::kSeed, "whole_match_2.png");
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(fileBytes(first.finalFramePath), fileBytes(second.finalFramePath));
    EXPECT_FALSE(fileBytes(first.finalFramePath).empty());

    // The keys of the result: a win goes to the manager (or the ceremony when it was the league's
    // last match), a loss to the ceremony with "LeagueResult" 2.
    if (first.win > 0) {
        EXPECT_EQ(first.lose, losesBefore);
        EXPECT_TRUE(first.handBack == HandBack::HUB ||
                    first.handBack == HandBack::CEREMONY);
    } else {
        EXPECT_EQ(first.lose, losesBefore + 1);
        EXPECT_EQ(first.leagueResult, 2);
        EXPECT_EQ(first.handBack, HandBack::CEREMONY);
    }

    const MatchRun other = play(matchtest::kSeed + 1, "whole_match_other.png");
    EXPECT_NE(first.log, other.log);
}

} // namespace
