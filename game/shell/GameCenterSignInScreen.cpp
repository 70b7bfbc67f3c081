/*
 * Lays out the sign-in screen with the message above the window's middle and the two buttons
 * stacked below it. buttonPressed signs in or declines through the platform's Game Center, then
 * always tells AppController it has finished. Any index other than SIGN_IN counts as declining.
 */
#include "game/shell/GameCenterSignInScreen.h"

#include "engine/scene/Label.h"
#include "game/shell/AppController.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/ScreenParts.h"
#include "host/services/GameCenter.h"

#include <utility>

namespace {
// Layout in view points: the message above the window's middle, the buttons stacked below it.
const engine::Size kButtonSize(360, 44);
constexpr float kButtonGap = 12.0f;
constexpr float kMessageAbove = 40.0f;
} // namespace

GameCenterSignInScreen::GameCenterSignInScreen(std::string alias)
    : GameCenterScreen("Game Center"), alias_(std::move(alias)) {}

bool GameCenterSignInScreen::addBody(engine::Node* root, const engine::Size& window) {
    // Anchored at its bottom centre, so multi-line text grows upwards from 40 points above the
    // middle.
    engine::Label* message = systemTextLabel(kMessage, kTextSize, engine::Vec2(0.5f, 0.0f));
    if (message == nullptr) return false;
    message->setPosition(engine::Vec2(window.width / 2, window.height / 2 + kMessageAbove));
    root->addChild(message);
    return true;
}

std::vector<GameCenterScreen::Button> GameCenterSignInScreen::layoutButtons(const engine::Size& window) const {
    const float left = (window.width - kButtonSize.width) / 2;
    const float top = window.height / 2;
    // For a 1024 x 768 window, left = 332 and top = 384: sign-in spans y 340 to 384, and Cancel
    // spans 284 to 328 (384 - 88 - 12 = 284).
    return {Button{"Sign in as " + alias_, engine::Rect(left, top - kButtonSize.height, kButtonSize.width,
                                                        kButtonSize.height)},
            Button{"Cancel", engine::Rect(left, top - 2 * kButtonSize.height - kButtonGap, kButtonSize.width,
                                          kButtonSize.height)}};
}

void GameCenterSignInScreen::buttonPressed(int buttonIndex) {
    host::GameCenter& gameCenter = PlatformServices::gameCenter();
    // Any other index, including CANCEL from the back key, declines.
    if (buttonIndex == SIGN_IN) {
        gameCenter.signIn();
    } else {
        gameCenter.declineSignIn();
    }
    // Runs after either choice.
    AppController::gameCenterViewControllerDidFinish();
}
