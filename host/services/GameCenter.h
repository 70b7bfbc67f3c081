#pragma once
// GameCenter: the Game Center stand-in. It keeps the local player, the other players, every
// leaderboard (each player's best score) and the local player's achievements in one file in the
// data folder, and answers the game's sign-in, reports, score loads and player lookups later, on
// the main run loop, as the platform does.
//
// The first use seeds other players with the scores the game passes in (stored PVP teams), so a
// fresh installation has opponents. Whether the local player starts signed in, signed out or
// offline, and its alias, come from the settings file (see GameCenterSettings.h).
//
// What it does not do on Linux: nothing leaves the computer; there are no friends, no score
// scopes other than all time and everyone, no challenges, no invitations and no photos. Every
// player but the local one is a stored record that never reports anything.

#include "host/services/GameCenterSettings.h"
#include "host/services/GameCenterTypes.h"
#include "host/services/PendingCalls.h"
#include "host/window/RunLoop.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace host {

/// Main thread only. Every answer comes later, from the run loop, never inside the call that
/// asks for it.
class GameCenter {
public:
    static constexpr const char* kFileName = "GameCenter.txt";
    static constexpr const char* kSettingsFileName = "GameCenterSettings.txt";
    /// What a file with nothing readable in it is renamed to (with a number when taken), beside
    /// it. Lines that are no record are left out, with a log line each, and the rest is kept.
    static constexpr const char* kUnreadableSuffix = ".unreadable";
    static constexpr const char* kLocalPlayerID = "G:1";

    /// Another player written into a new file: an alias and scores by leaderboard identifier.
    struct SeedPlayer {
        std::string alias;
        std::vector<std::pair<std::string, std::int64_t>> scores;
    };

    struct Setup {
        /// The data folder: the file and the settings file live here.
        std::string folder;
        std::vector<SeedPlayer> seedPlayers;
        /// Where answers are delivered; null is the main run loop. Not owned.
        RunLoop* runLoop = nullptr;
    };

    /// What the authentication handler is given while the player is signed out: the game shows
    /// it as a sign-in screen and answers with `signIn` or `declineSignIn`.
    struct SignInOffer {
        std::string alias;
    };

    /// Called with an offer (signed out, offered once a run), with nothing (signed in), or with
    /// an error (signed out, the offer declined or already out).
    using AuthenticateHandler =
        std::function<void(const std::optional<SignInOffer>& offer, const std::optional<GameCenterError>& error)>;
    using Completion = std::function<void(const std::optional<GameCenterError>& error)>;
    using ScoresHandler =
        std::function<void(const GameCenterScores& scores, const std::optional<GameCenterError>& error)>;
    using PlayerHandler =
        std::function<void(const std::optional<GameCenterPlayer>& player, const std::optional<GameCenterError>& error)>;
    /// Told of an achievement that a report newly completed with its banner asked for.
    using BannerHandler = std::function<void(const std::string& achievementIdentifier)>;

    /// Reads the settings and the file, after deleting what an earlier run's end left of a write
    /// to them; a missing file is made, seeded, and written.
    explicit GameCenter(Setup setup);
    /// Drops its answers that have not run; a change not yet written is written now.
    ~GameCenter();
    GameCenter(const GameCenter&) = delete;
    GameCenter& operator=(const GameCenter&) = delete;

    // The local player.

    const GameCenterPlayer& localPlayer() const { return localPlayer_; }
    bool isAuthenticated() const { return playerState_ != GameCenterPlayerState::SIGNED_OUT; }
    /// Keeps the handler and calls it, later, with the state now; again on every change.
    void setAuthenticateHandler(AuthenticateHandler handler);
    /// The player took the offer: signed in for the rest of the run. The handler hears it.
    void signIn();
    /// The player turned the offer down: the handler hears a cancelled error.
    void declineSignIn();

    // Reports and loads. Signed out, each fails (not authenticated); offline, each fails (no
    // network); a report or load the tests asked to fail fails.

    /// Keeps each score that beats the player's best on its leaderboard (only the leaderboard
    /// identifier and the value are read), then answers; the file is written before the answer.
    void reportScores(const std::vector<GameCenterScore>& scores, Completion completion);
    /// Keeps each achievement's highest percentage, then answers; the file is written before the
    /// answer. One newly at
    /// 100 percent with its banner asked for goes to the banner handler.
    void reportAchievements(const std::vector<GameCenterAchievement>& achievements, Completion completion);
    void loadScores(const GameCenterScoreQuery& query, ScoresHandler handler);
    /// Answers one player; lookups asked for in one pass are answered together at the next, in
    /// the lookup order.
    void loadPlayer(const std::string& playerID, PlayerHandler handler);

    // The platform's own screens read at once.

    /// The scores a load would answer; a leaderboard nobody reported to has none.
    GameCenterScores scoresNow(const GameCenterScoreQuery& query) const;
    /// The local player's achievements, by identifier.
    const std::map<std::string, double>& achievementPercentages() const { return achievements_; }
    void setBannerHandler(BannerHandler handler) { bannerHandler_ = std::move(handler); }

    // Test hooks.

    /// Signs the player in, out or offline at once; the handler hears the change.
    void setPlayerState(GameCenterPlayerState state);
    GameCenterPlayerState getPlayerState() const { return playerState_; }
    /// The next `count` reports (or score loads) fail.
    void failNextReports(int count = 1) { failingReports_ = count; }
    void failNextLoads(int count = 1) { failingLoads_ = count; }
    /// The order lookups asked for in one pass are answered in.
    enum class LookupOrder { AS_ASKED, REVERSE, SHUFFLED };
    void setLookupOrder(LookupOrder order, std::uint32_t shuffleSeed = 0);
    /// How many players the file holds, the local one included.
    std::size_t getPlayerCount() const { return players_.size(); }
    const std::string& path() const { return path_; }

private:
    /// A player's best on one leaderboard; `reportOrder` rises with each report and breaks ties.
    struct Entry {
        std::string playerID;
        std::int64_t value = 0;
        std::uint64_t reportOrder = 0;
    };
    using Board = std::vector<Entry>;  // in rank order
    struct Lookup {
        std::string playerID;
        PlayerHandler handler;
    };

    /// Why a call that needs the player and the network cannot run now, if it cannot.
    std::optional<GameCenterError> unavailable() const;
    /// Consumes one failure the tests asked for, if any is left.
    static bool takeFailure(int& count);
    void notifyAuthentication();
    void answerLookups();

    GameCenterScore scoreAt(const std::string& leaderboardID, const Board& board, std::size_t index) const;
    void keepBest(const std::string& leaderboardID, const std::string& playerID, std::int64_t value);

    /// Takes in the file; false when it holds nothing to take (missing, or set aside).
    bool readFile();
    /// Takes in one record line's fields; false when they make no record.
    bool readRecord(const std::vector<std::string>& fields);
    void setAside(const std::string& why);
    void seed(const std::vector<SeedPlayer>& seedPlayers);
    /// Writes the file at the next pass, once for every change made before it.
    void saveLater();
    void save();

    Setup setup_;
    std::string path_;
    GameCenterPlayerState playerState_;
    GameCenterPlayer localPlayer_;
    std::map<std::string, std::string> players_;  // alias by player id
    std::map<std::string, Board> boards_;          // by leaderboard identifier
    std::map<std::string, double> achievements_;   // the local player's, by identifier
    std::uint64_t lastReportOrder_ = 0;
    bool unsaved_ = false;  // a write is posted

    AuthenticateHandler authenticateHandler_;
    bool offered_ = false;  // the sign-in offer went out this run
    BannerHandler bannerHandler_;
    int failingReports_ = 0;
    int failingLoads_ = 0;
    LookupOrder lookupOrder_ = LookupOrder::AS_ASKED;
    std::mt19937 shuffler_;
    std::vector<Lookup> lookups_;  // asked for since the last answer
    PendingCalls pendingCalls_;
};

} // namespace host
