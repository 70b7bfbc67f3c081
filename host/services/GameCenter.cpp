/*
 * Plays a game service with leaderboards, achievements and player lookups, all held in memory and
 * kept in a text file in the setup's folder. Every answer reaches its handler through
 * pendingCalls_, never inside the call that asked, and reports and loads are refused while the
 * player is signed out or offline, or while a failure counter forces one. Reports change the
 * in-memory boards and achievements and schedule one save for the turn; save writes the whole
 * state over the file. The constructor reads the settings and the file, and when the file is
 * missing or holds no usable record it seeds a new one.
 */
#include "host/services/GameCenter.h"

#include "engine/foundation/Log.h"
#include "host/services/StoreFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace host {

namespace {

constexpr const char* kHeader = "# Game Center stand-in: the local player, the other players, every leaderboard's best "
                                "score per player (value, report order) and the local player's achievements.";
// First field of each record: local and player records have three fields, score records five,
// achievement records three.
constexpr const char* kLocalRecord = "local";
constexpr const char* kPlayerRecord = "player";
constexpr const char* kScoreRecord = "score";
constexpr const char* kAchievementRecord = "achievement";
constexpr double kComplete = 100.0;
// The other players' ids follow the local one's.
constexpr int kFirstSeedNumber = 1001;

// The whole text must be a number from 0 to 100: "50" passes, "101", "-1", "nan" and "50%" fail.
bool parsePercent(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && value >= 0.0 && value <= kComplete;
}

/// Higher values first, then the earlier report.
bool ranksBefore(std::int64_t value, std::uint64_t order, std::int64_t otherValue, std::uint64_t otherOrder) {
    // Example: 60 reported as 7 ranks before 50 reported as 3, and 50 reported as 3 before 50
    // reported as 7.
    return value != otherValue ? value > otherValue : order < otherOrder;
}

GameCenterError error(GameCenterError::Code code, const char* description) { return GameCenterError{code, description}; }

} // namespace

GameCenter::GameCenter(Setup setup)
    : setup_(std::move(setup)), path_(joinPath(setup_.folder, kFileName)),
      pendingCalls_(setup_.runLoop != nullptr ? *setup_.runLoop : RunLoop::main()) {
    const std::string settingsPath = joinPath(setup_.folder, kSettingsFileName);
    // What an interrupted write left of either file is removed before either is read.
    removeUnfinishedReplacements(settingsPath, "Game Center");
    removeUnfinishedReplacements(path_, "Game Center");
    const GameCenterSettings settings = readGameCenterSettings(settingsPath);
    playerState_ = settings.playerState;
    // A missing, unreadable or recordless file starts over: the alias comes from the settings
    // first, because seed copies it into players_ before writing the file.
    if (!readFile()) {
        localPlayer_.alias = settings.alias;
        seed(setup_.seedPlayers);
    } else if (localPlayer_.alias != settings.alias) {
        // The alias is the player's setting; the file follows it.
        localPlayer_.alias = settings.alias;
        players_[localPlayer_.playerID] = settings.alias;
        save();
    }
}

GameCenter::~GameCenter() {
    // A save that saveLater scheduled but that has not run yet is done here, so the last reports
    // reach the file.
    if (unsaved_) save();
}

// The local player.

void GameCenter::setAuthenticateHandler(AuthenticateHandler handler) {
    authenticateHandler_ = std::move(handler);
    // Setting a handler queues a call to it at once with the current state.
    notifyAuthentication();
}

void GameCenter::notifyAuthentication() {
    if (!authenticateHandler_) return;
    std::optional<SignInOffer> offer;
    std::optional<GameCenterError> refusal;
    // When isAuthenticated holds, the handler gets neither offer nor refusal; otherwise the first
    // call after a state change offers the sign-in and each later one is refused as cancelled,
    // until setPlayerState clears offered_.
    if (!isAuthenticated()) {
        if (offered_) {
            refusal = error(GameCenterError::Code::CANCELLED, "The sign-in was cancelled or is already offered.");
        } else {
            offered_ = true;
            offer = SignInOffer{localPlayer_.alias};
        }
    }
    // The handler as it is now: one set again meanwhile hears its own call.
    pendingCalls_.later(0.0, [handler = authenticateHandler_, offer, refusal] { handler(offer, refusal); });
}

void GameCenter::signIn() {
    if (isAuthenticated()) return;
    playerState_ = GameCenterPlayerState::SIGNED_IN;
    engine::log("Game Center: signed in as %s", localPlayer_.alias.c_str());
    notifyAuthentication();
}

void GameCenter::declineSignIn() {
    // Changes no state and leaves offered_ set, so a later notification is a refusal, not a new
    // offer.
    if (isAuthenticated() || !authenticateHandler_) return;
    pendingCalls_.later(0.0, [handler = authenticateHandler_] {
        handler(std::nullopt, error(GameCenterError::Code::CANCELLED, "The player cancelled the sign-in."));
    });
}

void GameCenter::setPlayerState(GameCenterPlayerState state) {
    // Setting the same state again neither clears offered_ nor calls the handler.
    if (state == playerState_) return;
    playerState_ = state;
    offered_ = false;
    notifyAuthentication();
}

// Reports and loads.

std::optional<GameCenterError> GameCenter::unavailable() const {
    switch (playerState_) {
    case GameCenterPlayerState::SIGNED_OUT:
        return error(GameCenterError::Code::NOT_AUTHENTICATED, "The local player is not signed in.");
    case GameCenterPlayerState::OFFLINE:
        return error(GameCenterError::Code::NETWORK, "The network is not reachable.");
    case GameCenterPlayerState::SIGNED_IN:
        break;
    }
    return std::nullopt;
}

bool GameCenter::takeFailure(int& count) {
    // A count of forced failures: with 2, the next two calls fail and later ones go through; zero
    // or less never fails.
    if (count <= 0) return false;
    --count;
    return true;
}

void GameCenter::reportScores(const std::vector<GameCenterScore>& scores, Completion completion) {
    std::optional<GameCenterError> failure = unavailable();
    // The forced failure is taken only when the player is available, so a call refused for the
    // state does not use one up.
    if (!failure && takeFailure(failingReports_)) failure = error(GameCenterError::Code::FAILED, "The report failed.");
    if (!failure) {
        for (const GameCenterScore& score : scores) {
            keepBest(score.leaderboardID, localPlayer_.playerID, score.value);
        }
        saveLater();
    }
    // The completion is queued on success too, so it never runs inside this call.
    pendingCalls_.later(0.0, [completion = std::move(completion), failure] {
        if (completion) completion(failure);
    });
}

void GameCenter::reportAchievements(const std::vector<GameCenterAchievement>& achievements, Completion completion) {
    std::optional<GameCenterError> failure = unavailable();
    if (!failure && takeFailure(failingReports_)) failure = error(GameCenterError::Code::FAILED, "The report failed.");
    std::vector<std::string> banners;
    if (!failure) {
        for (const GameCenterAchievement& achievement : achievements) {
            // A new identifier starts at 0 here, so its first report at 100 counts as completing
            // it.
            double& kept = achievements_[achievement.identifier];
            // Out-of-range percentages are pulled in: 150 keeps 100, -5 keeps 0.
            const double percent = std::clamp(achievement.percentComplete, 0.0, kComplete);
            // A banner is due only on the report that takes an achievement from under 100 to 100:
            // kept 40 and reported 100 shows it, a second 100 does not.
            if (achievement.showsCompletionBanner && percent >= kComplete && kept < kComplete) {
                banners.push_back(achievement.identifier);
            }
            kept = std::max(kept, percent);
        }
        saveLater();
    }
    // Banners are announced before the completion runs, in the order the achievements were
    // reported.
    pendingCalls_.later(0.0, [this, completion = std::move(completion), failure, banners] {
        for (const std::string& identifier : banners) {
            if (bannerHandler_) bannerHandler_(identifier);
        }
        if (completion) completion(failure);
    });
}

void GameCenter::loadScores(const GameCenterScoreQuery& query, ScoresHandler handler) {
    std::optional<GameCenterError> failure = unavailable();
    if (!failure && takeFailure(failingLoads_)) failure = error(GameCenterError::Code::FAILED, "The load failed.");
    // The scores are taken now, so a report made before the handler runs is not in this answer.
    GameCenterScores answer = failure ? GameCenterScores{} : scoresNow(query);
    pendingCalls_.later(0.0, [handler = std::move(handler), answer = std::move(answer), failure] {
        if (handler) handler(answer, failure);
    });
}

void GameCenter::loadPlayer(const std::string& playerID, PlayerHandler handler) {
    // Only the first lookup into an empty queue schedules an answer; later ones in the same turn
    // join that batch, and one answerLookups call serves them all.
    if (lookups_.empty()) pendingCalls_.later(0.0, [this] { answerLookups(); });
    lookups_.push_back(Lookup{playerID, std::move(handler)});
}

void GameCenter::answerLookups() {
    std::vector<Lookup> batch = std::move(lookups_);
    // Cleared after the move so that a lookup made from inside a handler starts, and schedules, a
    // new batch.
    lookups_.clear();
    switch (lookupOrder_) {
    case LookupOrder::AS_ASKED:
        break;
    case LookupOrder::REVERSE:
        std::reverse(batch.begin(), batch.end());
        break;
    case LookupOrder::SHUFFLED:
        // shuffler_ is seeded by setLookupOrder, so one seed gives the same order on each run.
        std::shuffle(batch.begin(), batch.end(), shuffler_);
        break;
    }
    for (const Lookup& lookup : batch) {
        // The state is checked when the batch is answered, not when each lookup was made.
        std::optional<GameCenterError> failure = unavailable();
        std::optional<GameCenterPlayer> player;
        const auto found = players_.find(lookup.playerID);
        if (!failure && found == players_.end()) {
            failure = error(GameCenterError::Code::UNKNOWN_PLAYER, "No such player.");
        } else if (!failure) {
            player = GameCenterPlayer{found->first, found->second};
        }
        if (lookup.handler) lookup.handler(player, failure);
    }
}

void GameCenter::setLookupOrder(LookupOrder order, std::uint32_t shuffleSeed) {
    lookupOrder_ = order;
    shuffler_.seed(shuffleSeed);
}

// Leaderboards.

GameCenterScore GameCenter::scoreAt(const std::string& leaderboardID, const Board& board, std::size_t index) const {
    // Ranks count from 1, so index 0 is rank 1; a player missing from players_ gets an empty
    // alias.
    const Entry& entry = board[index];
    const auto player = players_.find(entry.playerID);
    return GameCenterScore{leaderboardID, entry.playerID, player != players_.end() ? player->second : "", entry.value,
                           static_cast<int>(index) + 1};
}

GameCenterScores GameCenter::scoresNow(const GameCenterScoreQuery& query) const {
    GameCenterScores answer;
    const auto found = boards_.find(query.leaderboardID);
    if (found == boards_.end()) return answer;
    const Board& board = found->second;
    answer.maxRange = static_cast<int>(board.size());
    for (std::size_t i = 0; i < board.size(); ++i) {
        const bool local = board[i].playerID == localPlayer_.playerID;
        // The local player's score is filled in even when it falls outside the range asked.
        if (local) answer.localPlayerScore = scoreAt(query.leaderboardID, board, i);
        // With no player ids the range is by rank: firstRank 1 and rankCount 10 take ranks 1 to
        // 10. With ids, only their scores are taken, in board order, each once however often its
        // id is named.
        const bool asked = query.playerIDs.empty()
                               ? static_cast<long>(i) + 1 >= query.firstRank &&
                                     static_cast<long>(i) + 1 < static_cast<long>(query.firstRank) + query.rankCount
                               : std::find(query.playerIDs.begin(), query.playerIDs.end(), board[i].playerID) !=
                                     query.playerIDs.end();
        if (asked) answer.scores.push_back(scoreAt(query.leaderboardID, board, i));
    }
    return answer;
}

void GameCenter::keepBest(const std::string& leaderboardID, const std::string& playerID, std::int64_t value) {
    Board& board = boards_[leaderboardID];
    const auto mine = std::find_if(board.begin(), board.end(), [&](const Entry& e) { return e.playerID == playerID; });
    if (mine != board.end()) {
        // A score no better than the one kept changes nothing, so the earlier report keeps its
        // place among equals.
        if (mine->value >= value) return;
        board.erase(mine);
    }
    const Entry entry{playerID, value, ++lastReportOrder_};
    // The board stays sorted by ranksBefore; the new order being the highest, upper_bound puts it
    // after every equal value: with 90 and 50 ranked, a new 50 goes last.
    const auto place = std::upper_bound(board.begin(), board.end(), entry, [](const Entry& a, const Entry& b) {
        return ranksBefore(a.value, a.reportOrder, b.value, b.reportOrder);
    });
    board.insert(place, entry);
}

// The file.

bool GameCenter::readFile() {
    std::string contents;
    std::string readError;
    if (!readWholeFile(path_, contents, readError)) {
        // A missing file gives an empty error and is not set aside; the constructor then seeds a
        // new one.
        if (!readError.empty()) setAside(readError);
        return false;
    }
    // Every record that reads is kept: one bad line must not take the player's scores with it.
    int kept = 0;
    for (const NumberedRecord& record : recordLines(contents)) {
        if (readRecord(record.fields)) {
            ++kept;
        } else {
            engine::logError("Game Center: %s line %d is not a record; left out", path_.c_str(), record.lineNumber);
        }
    }
    if (kept == 0) {
        setAside("nothing in it is a record");
        return false;
    }
    if (localPlayer_.playerID.empty()) {
        // Its alias follows from the settings, as for a new file.
        localPlayer_.playerID = kLocalPlayerID;
        engine::logError("Game Center: %s names no local player; %s is taken as the local player", path_.c_str(),
                         kLocalPlayerID);
    }
    // The file's lines may come in any order, and keepBest needs each board sorted.
    for (auto& [identifier, board] : boards_) {
        std::sort(board.begin(), board.end(), [](const Entry& a, const Entry& b) {
            return ranksBefore(a.value, a.reportOrder, b.value, b.reportOrder);
        });
    }
    return true;
}

bool GameCenter::readRecord(const std::vector<std::string>& fields) {
    const std::string& kind = fields[0];
    // Both kinds enter players_; a local record also names the local player, a later one replacing
    // an earlier.
    if ((kind == kLocalRecord || kind == kPlayerRecord) && fields.size() == 3 && !fields[1].empty()) {
        players_[fields[1]] = fields[2];
        if (kind == kLocalRecord) localPlayer_ = GameCenterPlayer{fields[1], fields[2]};
        return true;
    }
    if (kind == kScoreRecord && fields.size() == 5) {
        std::int64_t value = 0;
        std::int64_t order = 0;
        // Report orders must be positive; 0 or a negative order rejects the line.
        if (fields[2].empty() || !parseInteger64(fields[3], value) || !parseInteger64(fields[4], order) || order <= 0) {
            return false;
        }
        boards_[fields[1]].push_back(Entry{fields[2], value, static_cast<std::uint64_t>(order)});
        // Reports made after loading then get orders above every one read.
        lastReportOrder_ = std::max(lastReportOrder_, static_cast<std::uint64_t>(order));
        return true;
    }
    if (kind == kAchievementRecord && fields.size() == 3) {
        double percent = 0.0;
        if (!parsePercent(fields[2], percent)) return false;
        double& keptPercent = achievements_[fields[1]];
        keptPercent = std::max(keptPercent, percent);
        return true;
    }
    return false;
}

void GameCenter::setAside(const std::string& why) {
    // Whatever had been read before the failure is dropped, so the new file starts empty.
    players_.clear();
    boards_.clear();
    achievements_.clear();
    localPlayer_ = {};
    lastReportOrder_ = 0;
    std::string aside = path_ + kUnreadableSuffix;
    // The first free name is taken: path_ with kUnreadableSuffix, then with 2, 3 and so on
    // appended.
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = path_ + kUnreadableSuffix + std::to_string(n);
    std::error_code renameError;
    std::filesystem::rename(path_, aside, renameError);
    engine::logError("Game Center: cannot read %s (%s); %s, and a new one is started", path_.c_str(), why.c_str(),
                     renameError ? "it is left where it is" : ("it is kept as " + aside).c_str());
}

void GameCenter::seed(const std::vector<SeedPlayer>& seedPlayers) {
    localPlayer_.playerID = kLocalPlayerID;
    players_[localPlayer_.playerID] = localPlayer_.alias;
    int number = kFirstSeedNumber;
    for (const SeedPlayer& seedPlayer : seedPlayers) {
        // Seed players get ids G:1001, G:1002 and so on, in the list's order.
        const std::string playerID = "G:" + std::to_string(number++);
        players_[playerID] = seedPlayer.alias;
        for (const auto& [leaderboardID, value] : seedPlayer.scores) keepBest(leaderboardID, playerID, value);
    }
    save();
}

void GameCenter::saveLater() {
    // Many reports in one turn make one scheduled save.
    if (unsaved_) return;
    unsaved_ = true;
    pendingCalls_.later(0.0, [this] {
        // Checked again because a direct save may have run first and cleared it.
        if (unsaved_) save();
    });
}

void GameCenter::save() {
    // Cleared before writing, so a failed write is not retried; the changes reach the file only
    // with a later save.
    unsaved_ = false;
    std::string contents = std::string(kHeader) + "\n";
    // The local record always comes first and player records skip the local id, so the local
    // player is written once.
    contents += joinRecord({kLocalRecord, localPlayer_.playerID, localPlayer_.alias}) + "\n";
    for (const auto& [playerID, alias] : players_) {
        if (playerID != localPlayer_.playerID) contents += joinRecord({kPlayerRecord, playerID, alias}) + "\n";
    }
    for (const auto& [leaderboardID, board] : boards_) {
        for (const Entry& entry : board) {
            // Scores are written in board order with their report orders, so reading them back
            // gives the same ranking.
            contents += joinRecord({kScoreRecord, leaderboardID, entry.playerID, std::to_string(entry.value),
                                    std::to_string(entry.reportOrder)}) +
                        "\n";
        }
    }
    for (const auto& [identifier, percent] : achievements_) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", percent);
        contents += joinRecord({kAchievementRecord, identifier, text}) + "\n";
    }
    std::string writeError;
    if (!replaceFile(path_, contents, writeError)) {
        engine::logError("Game Center: cannot write %s (%s); this run's changes are kept in memory only",
                         path_.c_str(), writeError.c_str());
    }
}

} // namespace host
