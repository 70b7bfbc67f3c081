/*
 * Routes the closing of the leaderboard, achievements and Game Center screens to one helper that
 * asks the platform overlay to dismiss the screen it currently presents.
 */
#include "game/shell/AppController.h"

#include "engine/platform/PlatformOverlay.h"

namespace {
void dismissPresentedScreen() {
    engine::PlatformOverlay* presenter = engine::PlatformOverlay::getInstance();
    presenter->dismissScreen(presenter->getPresentedScreen());
}
} // namespace

void AppController::leaderboardViewControllerDidFinish() {
    dismissPresentedScreen();
}

void AppController::achievementViewControllerDidFinish() {
    dismissPresentedScreen();
}

void AppController::gameCenterViewControllerDidFinish() {
    dismissPresentedScreen();
}
