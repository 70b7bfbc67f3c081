/*
 * Tests how the one PVP exchange record fills its own team and uniform from the saved PVP keys.
 * The fixture opens a fresh store, registerTeam writes the keys, and readOwnFields reads them back
 * through the same clamps the codes use. The destructor resets the shared record, so the result
 * does not depend on the order the tests run in.
 */
#include "game/shell/PvpExchange.h"

#include "engine/foundation/UserDefault.h"
#include "tests/game/shell/PvpExchangeReset.h"
#include "tests/game/shell/PvpFieldsPrinting.h"
#include "tests/game/shell/SaveStoreFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::UserDefault;

class PvpExchangeTest : public SaveStoreTest {
protected:
    ~PvpExchangeTest() override { shelltest::resetPvpExchange(); }

    // Writes the PVP slot keys the own fields come from.
    static void registerTeam(int wins, int stripe1, int stripe2, int power, int speed, int stamina, float skin,
                             const float (&shirt)[3], const float (&trunks)[3]) {
        UserDefault* store = UserDefault::getInstance();
        store->setIntegerForKey("PVPWin", wins);
        store->setIntegerForKey("PVPStripe1", stripe1);
        store->setIntegerForKey("PVPStripe2", stripe2);
        store->setIntegerForKey("PVPPOW", power);
        store->setIntegerForKey("PVPSPEED", speed);
        store->setIntegerForKey("PVPSTEMINA", stamina);
        store->setFloatForKey("PVPSkinColor_B0", skin);
        const char* shirtKeys[] = {"PVPColor10", "PVPColor11", "PVPColor12"};
        const char* trunksKeys[] = {"PVPColor20", "PVPColor21", "PVPColor22"};
        for (int i = 0; i < 3; ++i) {
            store->setFloatForKey(shirtKeys[i], shirt[i]);
            store->setFloatForKey(trunksKeys[i], trunks[i]);
        }
    }
};

// This holds only because every test using this fixture resets the record when it ends.
TEST_F(PvpExchangeTest, IsOneRecordThatStartsAtZero) {
    PvpExchange* exchange = PvpExchange::getInstance();
    EXPECT_EQ(PvpExchange::getInstance(), exchange);
    EXPECT_EQ(exchange->ownTeamCode, 0);
    EXPECT_EQ(exchange->opponentUniformCode, 0);
    EXPECT_EQ(exchange->ownAliasText, nullptr);
    EXPECT_EQ(exchange->opponentAliasText, nullptr);
    EXPECT_EQ(exchange->ownTeam.speed, 0);
    EXPECT_EQ(exchange->opponentTeam.stamina, 0);
    EXPECT_EQ(exchange->opponentUniform.trunksBlue, 0);
    EXPECT_EQ(exchange->opponentHair[2].blue, 0);
    EXPECT_EQ(exchange->searchState, PvpSearchState::CODES_REPORTED);
    EXPECT_TRUE(exchange->opponentAlias.empty());
}

TEST_F(PvpExchangeTest, ReadsTheRegisteredTeamIntoTheOwnFields) {
    // The skin is stored as a float, and 140.9 truncates to 140.
    registerTeam(7, 1, 0, 120, 95, 88, 140.9f, {1.0f, 0.0f, 0.5f}, {0.1f, 0.25f, 0.9f});
    PvpExchange* exchange = PvpExchange::getInstance();
    exchange->readOwnFields();

    EXPECT_EQ(exchange->ownTeam, (PvpTeamFields{7, 1, 0, 120, 95, 88, 140}));
    // Fractions times 255, truncated: 127.5, 25.5, 63.75 and 229.5.
    EXPECT_EQ(exchange->ownUniform, (PvpUniformFields{255, 0, 127, 25, 63, 229}));
}

TEST_F(PvpExchangeTest, ClampsOutOfSlotValuesOfTheRegisteredTeam) {
    // Team: wins 12000 become 9999, stripes 3 and -1 become 1 and 0, power 1500 becomes 999, zero
    // speed and stamina rise to 1, and NaN skin becomes 0. Uniform: shirt 1.5, -0.2 and NaN become
    // 255, 0 and 0, and trunks 2, 1 and 0 become 255, 255 and 0.
    registerTeam(12000, 3, -1, 1500, 0, 0, std::nanf(""), {1.5f, -0.2f, std::nanf("")}, {2.0f, 1.0f, 0.0f});
    PvpExchange* exchange = PvpExchange::getInstance();
    exchange->readOwnFields();

    EXPECT_EQ(exchange->ownTeam, (PvpTeamFields{9999, 1, 0, 999, 1, 1, 0}));
    EXPECT_EQ(exchange->ownUniform, (PvpUniformFields{255, 0, 0, 255, 255, 0}));

    // The float skin is clamped to 255 like any other slot; here it starts at 300.
    registerTeam(0, 0, 0, 0, 1, 1, 300.0f, {0, 0, 0}, {0, 0, 0});
    exchange->readOwnFields();
    EXPECT_EQ(exchange->ownTeam.skin, 255);
}

} // namespace
