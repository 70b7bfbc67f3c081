/*
 * Advances one intro runner by a frame. It first chooses the picture from the counter, then moves
 * the runner according to its state, switching the state or speed when x hits exact values.
 */
#include "game/screens/IntroRunners.h"

#include "game/screens/RandomDraw.h"

namespace {

constexpr int kPictureCount = 6;
constexpr float kDashStartX = 876.0f;
constexpr int kDashSpeed = 8;
constexpr float kFirstSlowDownX = 1076.0f;
constexpr int kFirstSlowDownSpeed = 4;
constexpr float kSecondSlowDownX = 1156.0f;
constexpr int kSecondSlowDownSpeed = 2;
constexpr int kBaseTurnPoint = 600;
constexpr int kTurnPointSpread = 20;

} // namespace

int stepIntroRunner(IntroRunner& runner, int frameCounter, std::mt19937& random) {
    // With pace 40, speed 2 gives a divisor of 20 and dash speed 8 gives 5, so the picture changes
    // faster while dashing.
    const int divisor = runner.pace / runner.speed;
    const int picture = frameCounter % divisor == 0 ? (frameCounter / divisor) % kPictureCount + 1 : 0;

    if (runner.state == RunnerState::DRIFTING) {
        runner.x -= runner.speed * 0.5f;
        if (runner.x <= kDashStartX) {
            runner.state = RunnerState::DASHING;
            runner.speed = kDashSpeed;
            runner.turnPoint = kBaseTurnPoint + drawInt(random, -kTurnPointSpread, kTurnPointSpread);
        }
    } else {
        runner.x += runner.speed;
        if (runner.x == kFirstSlowDownX) {
            runner.speed = kFirstSlowDownSpeed;
        } else if (runner.x == kSecondSlowDownX) {
            runner.speed = kSecondSlowDownSpeed;
        } else if (runner.x == 2.0f * runner.turnPoint) {
            runner.state = RunnerState::DRIFTING;
        }
    }
    return picture;
}
