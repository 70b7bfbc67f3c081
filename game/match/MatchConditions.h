#pragma once
// The conditions a match is played in, drawn when it is built: the ball kind, the figures that
// wander onto the pitch, the stadium's weather; and the points the crossing intruders and the
// referee walk to.
//
// Each rule draws whole numbers through the function it is given, in a fixed order, so the screen
// passes the shared random source (drawShared) and a test a list of chosen values.

#include "engine/foundation/Random.h"
#include "engine/foundation/Vec2.h"
#include "game/match/MatchEnums.h"

#include <functional>

/// A whole number uniformly distributed over [low, high], both ends included.
using DrawInt = std::function<int(int low, int high)>;

/// The shared random source as a DrawInt.
inline int drawShared(int low, int high) {
    return engine::randomInt(low, high);
}

/// The factor an intruder's speed is varied by when it enters the pitch: 0.8 up to 1.2, a real
/// number from two draws of the shared engine.
float drawSpeedFactor();

/// How many of each intruder a match has. Intruders come in pairs: 0, 2, 4 or 6 of a kind.
struct IntruderCounts {
    int drunkards = 0;
    int cyclists = 0;
    int dogs = 0;
    int wastebaskets = 0; ///< never more than six

    bool operator==(const IntruderCounts& other) const {
        return drunkards == other.drunkards && cyclists == other.cyclists && dogs == other.dogs &&
               wastebaskets == other.wastebaskets;
    }
};

/// The row of the ball-kind table a match plays with (0..4). An exhibition or PVP match makes one
/// draw in 1..10: 1..4 give kinds 1..4, the rest kind 0. A league match draws by its league:
/// leagues 0 and 8 always play kind 0 without a draw; a league outside 0..8 keeps `currentKind`.
int drawBallKind(MatchMode mode, int league, int currentKind, const DrawInt& draw);

/// The intruders of a match. Each rule of the mode's or league's row sets one count when its draw
/// hits (a later rule overrides an earlier one); counts no rule sets keep their value in
/// `current`; at the end every count is doubled. A league outside 0..8 makes no draw.
IntruderCounts drawIntruders(MatchMode mode, int league, const IntruderCounts& current, const DrawInt& draw);

/// The stadium's weather: none with the weather effects off (no draw); otherwise sunshine,
/// clouds, rain or fog on the day stadiums 1..4, rain, fog, dark or thunderstorm at night (5..8).
WeatherKind drawWeather(bool effectsOn, int stadium, const DrawInt& draw);

/// Where a drunkard that enters at `from` (world points) walks across the pitch: a step of 30..120
/// pitch units to one side, taken back when it ends at 1600 or beyond and taken once more the other
/// way when it ends at 50 or below (both bounds compared in world points as they stand), and the
/// far touchline: y 0 for route 1, 945 pitch units for route 2.
engine::Vec2 drawTouchlineTarget(const engine::Vec2& from, int route, float pitchScale, const DrawInt& draw);

/// The same for a cyclist along y (bounds 900 and 50), towards the far end line: x 1620 pitch units
/// for route 1, 0 for route 2.
engine::Vec2 drawEndlineTarget(const engine::Vec2& from, int route, float pitchScale, const DrawInt& draw);

/// The referee's next target: 50..150 points (not pitch units) away from `point` on each axis,
/// each side chosen at random. Draws the two sides first, then the two distances.
engine::Vec2 drawRefereeTarget(const engine::Vec2& point, const DrawInt& draw);
