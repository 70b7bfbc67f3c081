/*
 * Steps a two-speaker story with one integer: even steps wait for a tap, odd steps are the bubble
 * animation. tapStory moves an even step to the odd step after it, and advanceStory, called once
 * the bubble is up, moves it on to the next even step and names the line to show.
 */
#include "game/screens/StorySteps.h"

#include "game/match/GameContent.h"

namespace {

constexpr int kSeasonOverStory = 2;

StorySpeaker speakerOfLine(int line) { return line % 2 == 0 ? StorySpeaker::A : StorySpeaker::B; }

} // namespace

int storyLastStep(int story) { return 2 * GameContent::storyLineCount(story); }

StoryTap tapStory(int step, int lastStep) {
    // Odd steps mean a bubble is still popping, and a step past the last means the story is
    // already leaving, so the tap changes nothing.
    if (step % 2 != 0 || step > lastStep) return {StoryTapAction::IGNORED, step, StorySpeaker::A};
    if (step == lastStep) return {StoryTapAction::LEAVE, step + 1, StorySpeaker::A};
    return {StoryTapAction::POP_BUBBLE, step + 1, speakerOfLine(step / 2)};
}

StoryAdvance advanceStory(int step) {
    // On step 5 the line is (5 - 1) / 2 = 2, shown by A, and the step becomes 6.
    if (step % 2 == 0) return {false, step, 0, StorySpeaker::A};
    const int line = (step - 1) / 2;
    return {true, step + 1, line, speakerOfLine(line)};
}

StoryExit storyExit(int story) { return story == kSeasonOverStory ? StoryExit::TITLE : StoryExit::TEAM_SELECTION; }
