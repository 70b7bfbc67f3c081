#pragma once
// GameCenterSignInScreen: the platform's Game Center sign-in, offered to a signed-out player:
// "Sign in as <alias>" signs in, "Cancel" (or the back key) turns it down. Either closes the
// screen through AppController.

#include "game/shell/PanelScreen.h"

#include <string>

class GameCenterSignInScreen : public PanelScreen {
public:
    enum Button { SIGN_IN = 0, CANCEL = 1 };

    /// Null when it cannot be made.
    static GameCenterSignInScreen* create(const std::string& alias);

    void backKey() override { buttonPressed(CANCEL); }
    /// What a tap on the button does.
    void press(Button button) { buttonPressed(button); }

private:
    using PanelScreen::PanelScreen;
    void buttonPressed(int buttonIndex) override;
};
