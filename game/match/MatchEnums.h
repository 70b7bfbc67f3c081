#pragma once
// The match's numbered states: its phase of play, why play stopped, the kind of match and the
// weather. The numbers are what the match code compares and what the "SelectType" key stores.

/// The match screen's phase of play. 11 is not used.
enum class MatchState : int {
    WAITING = 0,
    READY = 1, ///< a side may aim
    BALL_IN_PLAY = 2,
    THROW_IN = 3,
    GOAL_KICK = 4,
    CORNER_KICK = 5,
    GOAL_CELEBRATION = 6,
    PERIOD_BREAK = 7,
    MATCH_OVER = 8,
    BALL_IN_NET = 9, ///< the ball still moves in the net after a goal
    PAUSE_MENU = 10,
    TUTORIAL_BOX = 12,
    ABANDON_POPUP = 13,
};

/// Why play stopped; 0 while the ball is in play.
enum class BallOutState : int {
    NONE = 0,
    TOP_TOUCHLINE = 1,
    BOTTOM_TOUCHLINE = 2,
    LEFT_END_ABOVE = 3, ///< over the left end line above the goal
    LEFT_END_BELOW = 4,
    RIGHT_END_ABOVE = 5,
    RIGHT_END_BELOW = 6,
    GOAL_LEFT = 7,
    GOAL_RIGHT = 8,
};

/// The kind of match, as the "SelectType" key stores it. Team 2 is the computer's in every mode
/// but TWO_PLAYERS.
enum class MatchMode : int {
    LEAGUE = 0,
    TWO_PLAYERS = 1,
    VERSUS_COMPUTER = 2,
    PVP = 3,
};

enum class WeatherKind : int {
    NONE = 0,
    SUNSHINE = 1,
    CLOUDS = 2,
    RAIN = 3,
    FOG = 4,
    DARK = 5,
    THUNDERSTORM = 6,
};
