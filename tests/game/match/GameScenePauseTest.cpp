// The pause menu: the back key, the return from the background, resume, the league's abandon
// pop-up and quitting; and the computer's wait surviving a pause with exactly one kick.

#include "tests/game/match/StoppageFixtures.h"

#include "engine/platform/Application.h"
#include "game/match/Lineup.h"
#include "game/screens/GameAfterScene.h"
#include "game/screens/TitleScene.h"
#include "host/window/DeviceSettings.h"

#include <gtest/gtest.h>

namespace {

using matchtest::HandBack;

// Adds helpers for reading the pause menu and the abandon pop-up, checking which picture a button
// shows, and aiming from the ball the way a finger would.
class GameScenePause : public matchtest::StoppageHarness {
protected:
    // Index 0 is the resume button and index 1 is quit or abandon, as the picture checks below
    // show. Use it only while pauseTable exists; closing the menu sets it to null.
    std::vector<engine::MenuItemSprite*> pauseButtons() const { return menuItemsUnder(match->hud.pauseTable); }
    std::vector<engine::MenuItemSprite*> popupButtons() const { return menuItemsUnder(match->hud.abandonTable); }

    // The item's normal image must be a Sprite whose texture is the very texture the cache gives
    // for picture. Any other kind of image gives false.
    bool showsPicture(engine::MenuItemSprite* item, const std::string& picture) const {
        auto* image = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        return image != nullptr && image->getTexture() == director->getTextureCache()->addImage(picture);
    }

    /// Drags back from the ball the way a player aims.
    void dragAtTheBall(std::intptr_t id) {
        engine::Node* ball = match->ball.ball;
        // The ball's position is local to its parent, so it is turned into world space before
        // touching there.
        const engine::Vec2 at = ball->getParent()->convertToWorldSpace(ball->getPosition());
        touchBegan(id, at);
        // A frame between the phases lets the screen handle the press, the move and the release
        // each in its own update.
        stepFrame();
        touchMoved(id, at + engine::Vec2(-120, -20));
        stepFrame();
        touchEnded(id, at + engine::Vec2(-120, -20));
    }
};

// THROW_IN is set by hand so the test can see that the menu keeps it underneath and the second
// press brings it back. In PERIOD_BREAK and MATCH_OVER the back key opens nothing.
TEST_F(GameScenePause, TheBackKeyTogglesTheMenuAndKeepsTheStateUnderIt) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER, true);
    match->flow.state = MatchState::THROW_IN;
    pressBackKey();
    EXPECT_EQ(match->flow.state, MatchState::PAUSE_MENU);
    EXPECT_TRUE(match->flow.paused);
    EXPECT_TRUE(director->isPaused());
    // One frame draws the menu before the picture is written.
    stepFrame();
    writeFrame("pause_menu.png");
    // 1P vs CPU quits instead of abandoning.
    ASSERT_EQ(pauseButtons().size(), 2u);
    EXPECT_TRUE(showsPicture(pauseButtons()[1], "ui/b_quit.png"));

    pressBackKey();
    EXPECT_EQ(match->flow.state, MatchState::THROW_IN);
    EXPECT_FALSE(director->isPaused());
    // Closing the menu removes its table, so pauseButtons is no longer usable here.
    EXPECT_EQ(match->hud.pauseTable, nullptr);

    for (MatchState state : {MatchState::PERIOD_BREAK, MatchState::MATCH_OVER}) {
        match->flow.state = state;
        pressBackKey();
        EXPECT_EQ(match->flow.state, state);
        EXPECT_FALSE(director->isPaused());
    }
}

// After the background mark, the next frame opens the menu only from a playing state, here
// GOAL_KICK. That last row leaves the menu open with GOAL_KICK under it, and the checks after the
// loop rely on this.
TEST_F(GameScenePause, TheReturnFromTheBackgroundOpensTheMenuOnlyWhilePlaying) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER, true);
    const struct {
        MatchState state;
        bool opens;
    } cases[] = {{MatchState::PERIOD_BREAK, false}, {MatchState::MATCH_OVER, false}, {MatchState::GOAL_KICK, true}};
    for (const auto& c : cases) {
        match->flow.state = c.state;
        markBackground();
        stepFrame();
        EXPECT_EQ(match->flow.state == MatchState::PAUSE_MENU, c.opens) << static_cast<int>(c.state);
    }
    // With the menu open the mark leaves it open.
    markBackground();
    stepFrame();
    EXPECT_EQ(match->flow.state, MatchState::PAUSE_MENU);
    // Resuming returns to the state that was stored under the menu.
    match->resumeGame();
    EXPECT_EQ(match->flow.state, MatchState::GOAL_KICK);
}

// Confirming the abandon sets kLeagueResult to 2, zeroes both buy counts and plays one button
// sound. It leaves kLose where opening put it, because the start of a league match has already
// booked the loss.
TEST_F(GameScenePause, ALeagueIsAbandonedThroughThePopUpAndCountsAsLost) {
    openAfterKickOff(MatchMode::LEAGUE, true);
    saveInt(SaveKeys::kBuyCount, 3);
    saveInt(SaveKeys::kBuyCount2, 4);
    // Read after the match opened, so it already includes the loss booked at the start.
    const int losses = savedInt(SaveKeys::kLose);
    match->flow.state = MatchState::READY;
    pressBackKey();
    ASSERT_EQ(pauseButtons().size(), 2u);
    EXPECT_TRUE(showsPicture(pauseButtons()[1], "ui/b_abandon.png"));
    tapItem(pauseButtons()[1]);
    EXPECT_EQ(match->flow.state, MatchState::ABANDON_POPUP);
    stepFrame();
    writeFrame("abandon_popup.png");

    // The back key does nothing while the pop-up is open; cancel goes back to the menu.
    pressBackKey();
    EXPECT_EQ(match->flow.state, MatchState::ABANDON_POPUP);
    ASSERT_EQ(popupButtons().size(), 2u);
    tapItem(popupButtons()[0]);
    EXPECT_EQ(match->flow.state, MatchState::PAUSE_MENU);
    EXPECT_EQ(match->hud.abandonTable, nullptr);

    // This reopens the pop-up that cancel closed, so its confirm button can be tapped.
    tapItem(pauseButtons()[1]);
    // Marks where the confirm tap's sounds begin, so only those are counted.
    const std::size_t before = audio.calls.size();
    tapItem(popupButtons()[1]);
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(savedInt(SaveKeys::kLeagueResult), 2);
    EXPECT_EQ(savedInt(SaveKeys::kBuyCount), 0);
    EXPECT_EQ(savedInt(SaveKeys::kBuyCount2), 0);
    EXPECT_EQ(savedInt(SaveKeys::kLose), losses);
    EXPECT_EQ(countOf(effectsSince(before), "sound/button1.wav"), 1);
    // The next frame replaces the screen, so the pointer is dropped before it runs.
    match = nullptr;
    stepFrame();
    EXPECT_EQ(runningScreen(), HandBack::CEREMONY);
}

// With the language set to "ja", both pause buttons take their pictures from png_jpn. Quitting an
// exhibition unpauses the game, leaves kLeagueResult at 0, switches the music to bgm1 and hands
// back the title.
TEST_F(GameScenePause, AJapaneseExhibitionQuitsToTheTitleWithItsOwnPicture) {
    engine::Application application;
    // The device's settings outlive the test; they are put back however it ends.
    struct Restore {
        host::DeviceSettings saved = host::deviceSettings();
        ~Restore() { host::deviceSettings() = saved; }
    } restore;
    host::deviceSettings().preferredLanguage = "ja";
    openAfterKickOff(MatchMode::VERSUS_COMPUTER, true);
    saveInt(SaveKeys::kLeagueResult, 0);
    match->flow.state = MatchState::READY;
    pressBackKey();
    ASSERT_EQ(pauseButtons().size(), 2u);
    EXPECT_TRUE(showsPicture(pauseButtons()[1], "png_jpn/ui/b_quit.png"));
    EXPECT_TRUE(showsPicture(pauseButtons()[0], "png_jpn/ui/b_resume.png"));
    tapItem(pauseButtons()[1]);
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(savedInt(SaveKeys::kLeagueResult), 0);
    const std::vector<audiotest::AudioCall> music = audio.callsOf("playBackgroundMusic");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().file, "sound/bgm1.mp3");
    match = nullptr;
    stepFrame();
    EXPECT_EQ(runningScreen(), HandBack::TITLE);
}

// The game is paused one second into the computer's two-second wait and stays paused for five. If
// the wait kept counting while paused it would have kicked by then; instead the taker is still
// READY. After resuming, the kick comes once the unpaused time passes two seconds, and the log
// shows a single AI turn.
TEST_F(GameScenePause, APauseDuringTheComputersWaitLeavesItExactlyOneKick) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER, true);
    // A goal in the right goal whose celebration a touch skipped: team 2 kicks off, the computer
    // 2 s after the placement, and a later touch no longer restarts the placement.
    match->flow.state = MatchState::GOAL_CELEBRATION;
    match->flow.ballOut = BallOutState::GOAL_RIGHT;
    match->flow.goalTouchHandled = true;
    match->aim.humanMayAim = false;
    match->resetPositions();
    Player* taker = match->teams.team2[match->aim.kickOffTaker2];
    stepSeconds(1.0f);

    // Capturing starts before the pause, so every AI line from here to the end is counted.
    testing::internal::CaptureStdout();
    pressBackKey();
    EXPECT_EQ(match->flow.state, MatchState::PAUSE_MENU);
    EXPECT_FALSE(match->aim.humanMayAim);
    stepSeconds(5.0f);
    EXPECT_EQ(taker->state, PlayerState::READY);
    pressBackKey();
    EXPECT_EQ(match->flow.state, MatchState::GOAL_CELEBRATION);
    EXPECT_FALSE(match->aim.humanMayAim);
    // The human cannot take the computer's turn.
    dragAtTheBall(3);
    EXPECT_EQ(match->aim.arrow, nullptr);
    // This gives 1.0 s before the pause plus 1.2 s after it, 2.2 s of unpaused time, which is past
    // the two-second wait.
    stepSeconds(1.2f);
    EXPECT_EQ(taker->state, PlayerState::KICKING);
    stepSeconds(2.0f);
    const std::string log = testing::internal::GetCapturedStdout();
    std::size_t turns = 0;
    // Searching again from one past each hit counts every "AI POW" in the captured text.
    for (std::size_t at = log.find("AI POW"); at != std::string::npos; at = log.find("AI POW", at + 1)) {
        ++turns;
    }
    EXPECT_EQ(turns, 1u);
}

} // namespace
