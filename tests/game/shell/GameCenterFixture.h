#pragma once
// Helpers of the Game Center and PVP tests: the services' fixture with the identifiers read and
// the handler installed, a stand-in seeded with the players a test chooses, the registered PVP
// team, and a search run one poll per frame.

#include "engine/foundation/UserDefault.h"
#include "game/shell/GameCenterScreens.h"
#include "game/shell/GameSharing.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/PvpExchange.h"
#include "host/services/GameCenter.h"
#include "host/services/GameCenterSettings.h"
#include "host/services/StandardRandom.h"
#include "host/services/StoreFile.h"
#include "tests/game/shell/PvpExchangeReset.h"
#include "tests/game/shell/ShellServicesFixture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace shelltest {

// The identifiers of the resource "ios_ids.plist".
inline const std::string kTeamCodeBoard = "com.turnkick.game.leaderboard.pvp_team_code";
inline const std::string kUniformBoard = "com.turnkick.game.leaderboard.pvp_uniform_code";

class GameCenterServicesTest : public ShellServicesTest {
protected:
    GameCenterServicesTest() { GameSharing::initGameSharing(); }
    ~GameCenterServicesTest() override {
        GameSharing::reset();
        resetPvpExchange();
        host::setStandardRandom(nullptr);
    }

    static host::GameCenter& gameCenter() { return PlatformServices::gameCenter(); }

    /// Starts the stand-in's file with these other players (and no resource players); the next
    /// use of the services opens it.
    void seedPlayers(const std::vector<host::GameCenter::SeedPlayer>& players) {
        PlatformServices::close();
        std::filesystem::remove(data_.file(host::GameCenter::kFileName));
        host::GameCenter seeded({data_.path(), players, &clock_.loop()});
        GameSharing::installAuthenticateHandler();
    }

    /// Writes the PVP slot: wins, stripes 1 and 0, power 120, speed 95, stamina 88, skin 140,
    /// shirt (1, 0, 0.5) and trunks (0.1, 0.25, 0.9).
    static void registerTeam(int wins) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey("PVPWin", wins);
        store->setIntegerForKey("PVPStripe1", 1);
        store->setIntegerForKey("PVPStripe2", 0);
        store->setIntegerForKey("PVPPOW", 120);
        store->setIntegerForKey("PVPSPEED", 95);
        store->setIntegerForKey("PVPSTEMINA", 88);
        store->setFloatForKey("PVPSkinColor_B0", 140.0f);
        const char* keys[] = {"PVPColor10", "PVPColor11", "PVPColor12", "PVPColor20", "PVPColor21", "PVPColor22"};
        const float values[] = {1.0f, 0.0f, 0.5f, 0.1f, 0.25f, 0.9f};
        for (int i = 0; i < 6; ++i) store->setFloatForKey(keys[i], values[i]);
    }

    /// uploadOwnCodes, then each frame a poll and a pass, until the search is done (5 or 6) or
    /// `frames` ran. `everyFrame` runs before each poll.
    PvpSearchState search(int frames = 30, const std::function<void()>& everyFrame = nullptr) {
        PvpExchange* exchange = PvpExchange::getInstance();
        exchange->uploadOwnCodes();
        for (int frame = 0; frame < frames && !done(); ++frame) {
            if (everyFrame) everyFrame();
            exchange->step();
            clock_.pass();
        }
        return exchange->searchState;
    }

    static bool done() {
        const PvpSearchState state = PvpExchange::getInstance()->searchState;
        return state == PvpSearchState::OPPONENT_READY || state == PvpSearchState::ENDED_WITHOUT_OPPONENT;
    }

    /// The file's bytes now.
    std::string fileText() const {
        std::string contents;
        std::string error;
        host::readWholeFile(data_.file(host::GameCenter::kFileName), contents, error);
        return contents;
    }

    testsupport::ScopedEnv noGameCenterOverride_{host::kGameCenterSettingVariable, std::nullopt};
};

} // namespace shelltest
