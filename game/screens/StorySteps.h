#pragma once
// The story screen's dialogue: two speakers, A on the left and B on the right, say the story's
// lines in turn, one per tap. Even steps wait for a tap; a tap pops the speaker's bubble up
// (an odd step, 0.15 s, taps ignored) and the line then shows. Step 2 x lines is the last line
// shown; the next tap leaves the screen.

enum class StorySpeaker {
    A, ///< left; says the even lines
    B, ///< right; says the odd lines
};

/// The last step of story 0, 1 or 2 ("EventType"): twice its number of lines (16, 10, 12).
int storyLastStep(int story);

enum class StoryTapAction {
    IGNORED,    ///< a bubble is popping up
    POP_BUBBLE, ///< the speaker's bubble pops up; advanceStory follows 0.15 s later
    LEAVE,      ///< the story is over
};

struct StoryTap {
    StoryTapAction action;
    int step;             ///< the step after the tap
    StorySpeaker speaker; ///< whose bubble pops up (POP_BUBBLE only)
};

/// A tap on step `step` of a story whose last step is `lastStep`.
StoryTap tapStory(int step, int lastStep);

struct StoryAdvance {
    bool shows; ///< false on an even step, where the call does nothing
    int step;   ///< the step after the call
    int line;   ///< the line that shows now, 0-based
    StorySpeaker speaker;
};

/// The call 0.15 s after a bubble popped up, on step `step`.
StoryAdvance advanceStory(int step);

/// Where a story leads when it is over: the title screen after story 2 (season over), the team
/// selection after the openings.
enum class StoryExit {
    TEAM_SELECTION,
    TITLE,
};
StoryExit storyExit(int story);
