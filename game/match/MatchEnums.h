#pragma once
// The match's numbered states: its phase of play, why play stopped, the kind of match and the
// weather. The numbers are what the match code compares and what the "SelectType" key stores.

/// The match screen's phase of play. 11 is not used.
enum class MatchState : int {
    Waiting = 0,
    Ready = 1, ///< a side may aim
    BallInPlay = 2,
    ThrowIn = 3,
    GoalKick = 4,
    CornerKick = 5,
    GoalCelebration = 6,
    PeriodBreak = 7,
    MatchOver = 8,
    BallInNet = 9, ///< the ball still moves in the net after a goal
    PauseMenu = 10,
    TutorialBox = 12,
    AbandonPopup = 13,
};

/// Why play stopped; 0 while the ball is in play.
enum class BallOutState : int {
    None = 0,
    TopTouchline = 1,
    BottomTouchline = 2,
    LeftEndAbove = 3, ///< over the left end line above the goal
    LeftEndBelow = 4,
    RightEndAbove = 5,
    RightEndBelow = 6,
    GoalLeft = 7,
    GoalRight = 8,
};

/// The kind of match, as the "SelectType" key stores it. Team 2 is the computer's in every mode
/// but OnePlayerVsTwo.
enum class MatchMode : int {
    League = 0,
    OnePlayerVsTwo = 1,
    OnePlayerVsComputer = 2,
    Pvp = 3,
};

enum class WeatherKind : int {
    None = 0,
    Sunshine = 1,
    Clouds = 2,
    Rain = 3,
    Fog = 4,
    Dark = 5,
    Thunderstorm = 6,
};
