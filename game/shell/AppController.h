#pragma once
// AppController: the platform side of the application. The launch itself is the host's
// start-up (the window and its GL view handed to the director, then the application run); what
// is left here is the delegate that the Game Center screens report their closing to.
//
// What it does not do on Linux: there is no status bar or rotation to set up, and the platform
// screens close at once (the presenter does not animate).

class AppController {
public:
    // Closing the leaderboard, the achievements or the Game Center screen. Each dismisses the
    // platform screen that the presenter shows, whichever screen presented it.

    static void leaderboardViewControllerDidFinish();
    static void achievementViewControllerDidFinish();
    static void gameCenterViewControllerDidFinish();
};
