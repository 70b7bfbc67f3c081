#include "game/shell/GameCenterSignInScreen.h"

#include "engine/platform/AlertView.h"
#include "game/shell/AppController.h"
#include "game/shell/PlatformServices.h"
#include "host/services/GameCenter.h"

#include <new>

namespace {
constexpr const char* kMessage = "Game Center\n\nSign in to keep your scores and achievements and to play "
                                 "against other players' teams.";
} // namespace

GameCenterSignInScreen* GameCenterSignInScreen::create(const std::string& alias) {
    engine::AlertView* content = engine::AlertView::create(kMessage, {"Sign in as " + alias, "Cancel"});
    if (content == nullptr) return nullptr;
    return new (std::nothrow) GameCenterSignInScreen(content, Placement::CENTRE);
}

void GameCenterSignInScreen::buttonPressed(int buttonIndex) {
    host::GameCenter& gameCenter = PlatformServices::gameCenter();
    if (buttonIndex == SIGN_IN) {
        gameCenter.signIn();
    } else {
        gameCenter.declineSignIn();
    }
    AppController::gameCenterViewControllerDidFinish();
}
