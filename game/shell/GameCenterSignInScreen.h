#pragma once
// GameCenterSignInScreen: the platform's Game Center sign-in, offered to a signed-out player:
// "Sign in as <alias>" signs in, "Cancel" (or the back key) turns it down. Either closes the
// screen through AppController.

#include "game/shell/GameCenterScreen.h"

#include <string>

class GameCenterSignInScreen : public GameCenterScreen {
public:
    enum ButtonIndex { SIGN_IN = 0, CANCEL = 1 };

    explicit GameCenterSignInScreen(std::string alias);

    /// The screen's text under the title.
    static constexpr const char* kMessage = "Sign in to keep your scores and achievements\nand to play against "
                                            "other players' teams.";

    void backKey() override { buttonPressed(CANCEL); }
    /// What a tap on the button does.
    void press(ButtonIndex button) { buttonPressed(button); }

private:
    bool addBody(engine::Node* root, const engine::Size& window) override;
    std::vector<Button> layoutButtons(const engine::Size& window) const override;
    void buttonPressed(int buttonIndex) override;

    std::string alias_;
};
