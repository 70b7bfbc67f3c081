#include "game/match/MatchConditions.h"

#include <vector>

namespace {

constexpr int kLastLeague = 8;

// Intruders' speeds are varied by 0.8..1.2.
constexpr float kSpeedSpread = 0.4f;
constexpr float kSpeedFloor = 0.8f;

// Ball kinds. An exhibition's one draw in 1..10 names kinds 1..4 directly; the rest is kind 0.
constexpr int kExhibitionBallDraw = 10;
constexpr int kPlainBall = 0;

/// A league's ball: the first threshold the draw in 1..100 does not pass names the kind.
struct BallThreshold {
    int atMost;
    int kind;
};
const std::vector<BallThreshold> kLeagueBalls[kLastLeague + 1] = {
    {},                                   // 0: no draw
    {{30, 1}},                            // 1
    {{20, 1}},                            // 2
    {{20, 3}},                            // 3
    {{10, 2}, {20, 3}, {25, 4}},          // 4
    {{30, 4}},                            // 5
    {{20, 1}, {40, 3}},                   // 6
    {{10, 1}, {20, 2}, {30, 3}, {40, 4}}, // 7
    {},                                   // 8: no draw
};

/// One rule of the intruder table: a draw in 1..drawHigh that lands in hitLow..hitHigh sets the
/// count of `kind` to `count`.
struct IntruderRule {
    int drawHigh;
    int hitLow;
    int hitHigh;
    int IntruderCounts::*kind;
    int count;
};
using Rules = std::vector<IntruderRule>;

constexpr auto kDrunkards = &IntruderCounts::drunkards;
constexpr auto kCyclists = &IntruderCounts::cyclists;
constexpr auto kDogs = &IntruderCounts::dogs;
constexpr auto kBaskets = &IntruderCounts::wastebaskets;

const Rules kExhibitionIntruders = {
    {10, 1, 1, kDrunkards, 1}, {10, 1, 1, kBaskets, 1}, {10, 1, 1, kCyclists, 1},
    {10, 1, 1, kDogs, 1},      {10, 1, 1, kBaskets, 2},
};
const Rules kLeagueIntruders[kLastLeague + 1] = {
    {{100, 1, 50, kDrunkards, 1}},
    {{10, 1, 8, kBaskets, 1}, {10, 1, 3, kBaskets, 2}, {10, 1, 1, kBaskets, 3}},
    {{100, 1, 30, kDrunkards, 1}, {100, 31, 80, kBaskets, 1}},
    {{100, 1, 30, kCyclists, 1}, {100, 31, 80, kDrunkards, 1}},
    {{100, 1, 20, kBaskets, 1}},
    {{100, 1, 30, kCyclists, 1}, {100, 31, 70, kDogs, 1}},
    {{10, 2, 10, kDrunkards, 1}, {10, 9, 10, kDogs, 1}, {10, 6, 10, kBaskets, 1}, {10, 9, 10, kBaskets, 2}},
    {{100, 1, 10, kDrunkards, 1}},
    {{100, 1, 10, kDrunkards, 1}, {100, 1, 10, kBaskets, 1}, {100, 1, 10, kCyclists, 1}, {100, 1, 10, kDogs, 1}},
};

// Intruder targets: a step of 30..120 pitch units along the crossing's side axis, kept off the
// pitch's edges as the bounds below test them.
constexpr int kStepLow = 30;
constexpr int kStepHigh = 120;
constexpr float kTouchlineUpperBound = 1600.0f;
constexpr float kEndlineUpperBound = 900.0f;
constexpr float kLowerBound = 50.0f;
constexpr float kFarTouchline = 945.0f;
constexpr float kFarEndLine = 1620.0f;

/// `position` moved by a random step (a side draw, then a length draw), taken back when it reaches
/// `upperBound` and moved once more the other way when it is then at `kLowerBound` or below.
float steppedAlong(float position, float upperBound, float pitchScale, const DrawInt& draw) {
    const int side = draw(1, 2);
    const float step = static_cast<float>(draw(kStepLow, kStepHigh)) * pitchScale;
    float moved = side == 1 ? position + step : position - step;
    if (moved >= upperBound) {
        moved -= step;
    }
    if (moved <= kLowerBound) {
        moved += step;
    }
    return moved;
}

constexpr int kRefereeLow = 50;
constexpr int kRefereeHigh = 150;

bool isLeague(int league) {
    return league >= 0 && league <= kLastLeague;
}

} // namespace

float drawSpeedFactor() {
    return engine::randomReal(0.0f, 1.0f) * kSpeedSpread + kSpeedFloor;
}

int drawBallKind(MatchMode mode, int league, int currentKind, const DrawInt& draw) {
    if (mode != MatchMode::LEAGUE) {
        const int r = draw(1, kExhibitionBallDraw);
        return r <= 4 ? r : kPlainBall;
    }
    if (!isLeague(league)) {
        return currentKind;
    }
    const std::vector<BallThreshold>& thresholds = kLeagueBalls[league];
    if (thresholds.empty()) {
        return kPlainBall;
    }
    const int r = draw(1, 100);
    for (const BallThreshold& threshold : thresholds) {
        if (r <= threshold.atMost) {
            return threshold.kind;
        }
    }
    return kPlainBall;
}

IntruderCounts drawIntruders(MatchMode mode, int league, const IntruderCounts& current, const DrawInt& draw) {
    IntruderCounts counts = current;
    const Rules* rules = nullptr;
    if (mode != MatchMode::LEAGUE) {
        rules = &kExhibitionIntruders;
    } else if (isLeague(league)) {
        rules = &kLeagueIntruders[league];
    }
    if (rules != nullptr) {
        for (const IntruderRule& rule : *rules) {
            const int r = draw(1, rule.drawHigh);
            if (r >= rule.hitLow && r <= rule.hitHigh) {
                counts.*rule.kind = rule.count;
            }
        }
    }
    for (int IntruderCounts::*kind : {kDrunkards, kCyclists, kDogs, kBaskets}) {
        counts.*kind *= 2;
    }
    return counts;
}

WeatherKind drawWeather(bool effectsOn, int stadium, const DrawInt& draw) {
    constexpr int kLastDayStadium = 4;
    if (!effectsOn) {
        return WeatherKind::NONE;
    }
    const int kind = stadium <= kLastDayStadium ? draw(static_cast<int>(WeatherKind::SUNSHINE), static_cast<int>(WeatherKind::FOG))
                                                : draw(static_cast<int>(WeatherKind::RAIN),
                                                       static_cast<int>(WeatherKind::THUNDERSTORM));
    return static_cast<WeatherKind>(kind);
}

engine::Vec2 drawTouchlineTarget(const engine::Vec2& from, int route, float pitchScale, const DrawInt& draw) {
    const float x = steppedAlong(from.x, kTouchlineUpperBound, pitchScale, draw);
    return {x, route == 1 ? 0.0f : kFarTouchline * pitchScale};
}

engine::Vec2 drawEndlineTarget(const engine::Vec2& from, int route, float pitchScale, const DrawInt& draw) {
    const float y = steppedAlong(from.y, kEndlineUpperBound, pitchScale, draw);
    return {route == 1 ? kFarEndLine * pitchScale : 0.0f, y};
}

engine::Vec2 drawRefereeTarget(const engine::Vec2& point, const DrawInt& draw) {
    const int sideX = draw(1, 2);
    const int sideY = draw(1, 2);
    const float dx = static_cast<float>(draw(kRefereeLow, kRefereeHigh));
    const float dy = static_cast<float>(draw(kRefereeLow, kRefereeHigh));
    return {sideX == 1 ? point.x + dx : point.x - dx, sideY == 1 ? point.y + dy : point.y - dy};
}
