/*
 * Checks the story screen's step counter. A tap on an even step pops the next bubble, and taps on
 * the odd step while it pops are ignored. advanceStory then shows the line and moves on to the
 * next even step, and a tap on the last step leaves.
 */
#include "game/screens/StorySteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Played {
    int tapsToLeave = 0;
    std::vector<int> lines;
    std::vector<StorySpeaker> speakers;
    int ignoredTaps = 0;
};

// Taps the story through, tapping once more while each bubble pops up (those taps are ignored).
Played play(int story) {
    const int last = storyLastStep(story);
    Played played;
    int step = 0;
    // The 100-tap bound ends the loop if no LEAVE ever comes, leaving tapsToLeave at 0 so the
    // count check fails.
    for (int tap = 1; tap < 100; ++tap) {
        const StoryTap result = tapStory(step, last);
        step = result.step;
        if (result.action == StoryTapAction::LEAVE) {
            played.tapsToLeave = tap;
            return played;
        }
        EXPECT_EQ(result.action, StoryTapAction::POP_BUBBLE);
        played.ignoredTaps += tapStory(step, last).action == StoryTapAction::IGNORED;
        const StoryAdvance shown = advanceStory(step);
        EXPECT_TRUE(shown.shows);
        EXPECT_EQ(shown.speaker, result.speaker);
        EXPECT_FALSE(advanceStory(shown.step).shows) << "the call does nothing on an even step";
        step = shown.step;
        played.lines.push_back(shown.line);
        played.speakers.push_back(shown.speaker);
    }
    return played;
}

// Story 0 ends at step 16, so eight lines at two steps each plus the leaving tap make 9 taps.
TEST(StorySteps, EachStoryTakesOneTapPerLineAndOneToLeave) {
    const struct {
        int story;
        int lastStep;
        int taps;
        StoryExit exit;
    } cases[] = {{0, 16, 9, StoryExit::TEAM_SELECTION}, {1, 10, 6, StoryExit::TEAM_SELECTION}, {2, 12, 7, StoryExit::TITLE}};
    for (const auto& c : cases) {
        EXPECT_EQ(storyLastStep(c.story), c.lastStep);
        const Played played = play(c.story);
        EXPECT_EQ(played.tapsToLeave, c.taps) << c.story;
        EXPECT_EQ(played.ignoredTaps, c.taps - 1) << "taps while a bubble pops up are ignored";
        for (int line = 0; line < static_cast<int>(played.lines.size()); ++line) {
            EXPECT_EQ(played.lines[line], line);
            EXPECT_EQ(played.speakers[line], line % 2 == 0 ? StorySpeaker::A : StorySpeaker::B);
        }
        EXPECT_EQ(storyExit(c.story), c.exit);
    }
}

// Steps past the last one, 17 and 18 for last 16, get no action either.
TEST(StorySteps, NothingAfterLeaving) {
    EXPECT_EQ(tapStory(17, 16).action, StoryTapAction::IGNORED);
    EXPECT_EQ(tapStory(18, 16).action, StoryTapAction::IGNORED);
}

} // namespace
