#pragma once
// GameSharing: the screens' one door to the platform's game services: Game Center (sign-in,
// leaderboard scores, achievements and its screens), the review page, store purchases and the
// cloud backup, as plain front-end functions. Its two PVP lookups (the own rank after the team
// code's report, and the opponent search) write into the PvpExchange record.
//
// Leaderboards by index: 0 league progress, 1 PVP team code, 2 team power, 3 PVP uniform code.
// Achievements 0..16. Their identifiers come from the resource "ios_ids.plist"; an index without
// an identifier is ignored by every operation.

#include "host/services/GameCenter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class GameSharing {
public:
    /// The resource of the identifiers: a dictionary with the arrays "Achievements" and
    /// "Leaderboards" of identifier strings, entry n naming index n.
    static constexpr const char* kIdentifiersResource = "ios_ids.plist";
    /// The leaderboards of the PVP codes.
    static constexpr int kTeamCodeBoard = 1;
    static constexpr int kUniformCodeBoard = 3;
    /// Where the review page is opened unless set otherwise.
    static constexpr const char* kDefaultReviewAddress = "https://turnkick.example/review";

    // Start.

    /// Reads the identifiers (a missing resource or array leaves that kind empty), then installs
    /// the authentication handler. The intro calls it once per start.
    static void initGameSharing();
    static int getLeaderboardCount();
    static int getAchievementCount();

    // Scores and achievements.

    /// Reports `value` to leaderboard `board`, signed in or not; an error is logged "Error".
    static void submitScore(int value, int board);
    /// Reports a 64-bit code to leaderboard `board` and keeps the local alias as the PVP own
    /// alias; board 1 goes on to the own-rank lookup. Signed out: installs the handler again and
    /// (board 1) ends the PVP search without an opponent.
    static void submitCode(int board, std::int64_t value);
    /// Reports achievement `index` complete with its banner, signed in or not; an error is logged.
    static void unlockAchievement(int index);

    // The PVP opponent search (the game passes board 1): writes the opponent's codes, alias and
    // rank into PvpExchange and moves its state to 4, or ends it without an opponent.
    static void loadOpponent(int board);

    // Screens and addresses.

    /// The Game Center screens; signed out, they install the handler again instead.
    static void showLeaderboard(int board);
    static void showAchievements();
    /// Opens the review page's address through the application's address opener.
    static void openReviewPage();
    static void setReviewAddress(const std::string& address);

    /// Starts the store purchase of premium pack 1..3 (another value starts nothing).
    static void buyProduct(int pack);
    /// The cloud backup's save and restore, with their alerts.
    static void cloudSave();
    static void cloudLoad();
    /// Called by the shop pop-up before it opens; does nothing.
    static void shopOpening();

    // The platform side.

    /// Gives the local player the authentication handler (`onAuthenticate`).
    static void installAuthenticateHandler();
    /// With an offer while signed out: presents the sign-in screen. Otherwise nothing.
    static void onAuthenticate(const std::optional<host::GameCenter::SignInOffer>& offer,
                               const std::optional<host::GameCenterError>& error);

    // Test hooks.

    /// Called with every score handed to submitScore, before the index check. Null watches
    /// nothing.
    using ScoreObserver = std::function<void(int value, int board)>;
    static void setScoreObserver(ScoreObserver observer);
    /// Called with every achievement index handed to unlockAchievement, before the index check.
    using AchievementObserver = std::function<void(int index)>;
    static void setAchievementObserver(AchievementObserver observer);
    /// Reads the identifiers from another property list (a path), as initGameSharing reads its
    /// resource; the handler is left as it is.
    static void readIdentifiers(const std::string& resource);
    /// Forgets the identifiers and the screens shown, as before initGameSharing.
    static void reset();

    GameSharing() = delete;

private:
    /// The identifier of the index, or null when the index has none.
    static const std::string* leaderboardIdentifier(int board);
    static const std::string* achievementIdentifier(int index);
    static void reportScore(const std::string& identifier, std::int64_t value,
                            std::function<void(bool reported)> then);
    static void lookUpOwnRank(std::uint64_t search);
};
