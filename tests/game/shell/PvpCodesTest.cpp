/*
 * Tests the 19-digit PVP codes, which hold a leading 1 and then fixed-width decimal slots. A team
 * code holds wins in four digits, two one-digit stripe flags, and power, speed, stamina and skin
 * in three digits each. A uniform code holds six three-digit colour channels. Packing clamps each
 * value into its slot, and decoding clamps a peer's out-of-range digits in the same way. Round
 * trips, both clamps, the float-to-channel conversion and the rejection of codes not above the
 * marker are each tested here.
 */
#include "game/shell/PvpCodes.h"

#include "tests/game/shell/PvpFieldsPrinting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

// The team example splits into 1, 0007, 1, 0, 120, 095, 088, 140, and the uniform example into 1,
// 255, 000, 128, 010, 020, 030.
TEST(PvpCodes, TheTwoExamplesPackAndDecodeBothWays) {
    const PvpTeamFields team{7, 1, 0, 120, 95, 88, 140};
    const PvpUniformFields uniform{255, 0, 128, 10, 20, 30};
    EXPECT_EQ(packPvpTeamCode(team), 1000710120095088140);
    EXPECT_EQ(packPvpUniformCode(uniform), 1255000128010020030);

    PvpTeamFields decodedTeam;
    PvpUniformFields decodedUniform;
    EXPECT_TRUE(decodePvpTeamCode(1000710120095088140, decodedTeam));
    EXPECT_TRUE(decodePvpUniformCode(1255000128010020030, decodedUniform));
    EXPECT_EQ(decodedTeam, team);
    EXPECT_EQ(decodedUniform, uniform);
}

TEST(PvpCodes, EveryFieldRoundTripsAtTheBoundsOfItsSlot) {
    // All fields low, all high, and each mixed so that a field leaking into its neighbour shows.
    const PvpTeamFields teams[] = {
        {0, 0, 0, 0, 1, 1, 0},         {9999, 1, 1, 999, 999, 999, 255}, {9999, 0, 1, 0, 999, 1, 255},
        {0, 1, 0, 999, 1, 999, 0},     {1, 0, 0, 1, 1, 1, 1},            {5000, 1, 1, 500, 500, 500, 128},
    };
    for (const PvpTeamFields& team : teams) {
        const int64_t code = packPvpTeamCode(team);
        // Speed and stamina pack as at least 1, so a team code is always above the bare marker.
        // Wins are clamped to 9999, so the code also stays below twice the marker.
        EXPECT_GT(code, kPvpCodeMarker);
        EXPECT_LT(code, 2 * kPvpCodeMarker);
        PvpTeamFields decoded;
        EXPECT_TRUE(decodePvpTeamCode(code, decoded));
        EXPECT_EQ(decoded, team) << code;
    }
    // An all-black uniform packs to the bare marker, which decodes to nothing (last test).
    const PvpUniformFields uniforms[] = {
        {0, 0, 0, 0, 0, 1}, {255, 255, 255, 255, 255, 255}, {255, 0, 255, 0, 255, 0}, {0, 255, 0, 255, 0, 255},
    };
    for (const PvpUniformFields& uniform : uniforms) {
        const int64_t code = packPvpUniformCode(uniform);
        PvpUniformFields decoded;
        EXPECT_TRUE(decodePvpUniformCode(code, decoded));
        EXPECT_EQ(decoded, uniform) << code;
    }
    EXPECT_EQ(packPvpTeamCode({9999, 1, 1, 999, 999, 999, 255}), 1999911999999999255);
    EXPECT_EQ(packPvpUniformCode({255, 255, 255, 255, 255, 255}), 1255255255255255255);
}

TEST(PvpCodes, PackingClampsEachValueToItsSlot) {
    struct Case {
        PvpTeamFields given;
        int64_t code;
    };
    // Reading a row: {0, 2, -1, 0, 0, ...} gives the slots 0000, 1, 0, 000, 001, 001, 000.
    const Case cases[] = {
        {{10000, 0, 0, 0, 1, 1, 0}, 1999900000001001000},      // wins above 9999 keep the stripes 0
        {{kInt32Max, 0, 0, 0, 1, 1, 0}, 1999900000001001000},  // and cannot overflow the sum
        {{kInt32Min, 0, 0, 0, 1, 1, 0}, 1000000000001001000},
        {{0, 2, -1, 0, 1, 1, 0}, 1000010000001001000},         // stripes 0..1
        {{0, 0, 0, 1000, 1, 1, 0}, 1000000999001001000},       // power 0..999
        {{0, 0, 0, -5, 1, 1, 0}, 1000000000001001000},
        {{0, 0, 0, 0, 0, 0, 0}, 1000000000001001000},          // speed and stamina at least 1
        {{0, 0, 0, 0, 1000, 1000, 0}, 1000000000999999000},
        {{0, 0, 0, 0, 1, 1, 256}, 1000000000001001255},        // skin 0..255
        {{0, 0, 0, 0, 1, 1, -1}, 1000000000001001000},
    };
    for (const Case& c : cases) EXPECT_EQ(packPvpTeamCode(c.given), c.code) << c.given;

    // Uniform channels clamp to 0..255 with no minimum of 1. 256 and kInt32Max become 255, -1 and
    // kInt32Min become 0, and 1000 becomes 255.
    EXPECT_EQ(packPvpUniformCode({256, -1, kInt32Max, kInt32Min, 1000, 255}), 1255000255000255255);
}

// Clamping comes before truncation, so 255.9 stays 255, and 127.5 (half of 255) becomes 127. The
// infinities and ±1e10 land on the ends rather than being converted out of int range.
TEST(PvpCodes, ChannelsFromFloatsAreClampedBeforeTruncationWithNanAsZero) {
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        int32_t channel;
    } cases[] = {
        {std::nanf(""), 0}, {-infinity, 0}, {infinity, 255}, {-0.5f, 0},  {0.0f, 0},     {140.99f, 140},
        {255.0f, 255},      {255.9f, 255},  {1e10f, 255},    {-1e10f, 0}, {0.5f * 255.0f, 127},
    };
    for (const auto& c : cases) EXPECT_EQ(pvpChannelFromFloat(c.value), c.channel) << c.value;
}

TEST(PvpCodes, DecodingClampsAPeersOutOfRangeDigits) {
    struct TeamCase {
        int64_t code;
        PvpTeamFields fields;
    };
    // Decoding drops the marker, and the wins slot takes every digit above the lower slots.
    // kInt64Max minus the marker is 8223372036854775807, which reads as wins 82233, stripes 7 and
    // 2, power 036, speed 854, stamina 775 and skin 807.
    const TeamCase teams[] = {
        {kInt64Max, {9999, 1, 1, 36, 854, 775, 255}},            // 9223372036854775807: wins 82233
        {1000099000000000999, {0, 1, 1, 0, 1, 1, 255}},          // stripes 9, speed and stamina 0, skin 999
        {1999999999999999999, {9999, 1, 1, 999, 999, 999, 255}},
    };
    for (const TeamCase& c : teams) {
        PvpTeamFields decoded;
        EXPECT_TRUE(decodePvpTeamCode(c.code, decoded));
        EXPECT_EQ(decoded, c.fields) << c.code;
    }
    // The five lower channels of kInt64Max read 372, 036, 854, 775 and 807, so only shirt blue,
    // 36, is already inside 0..255.
    PvpUniformFields uniform;
    EXPECT_TRUE(decodePvpUniformCode(kInt64Max, uniform)); // shirt red 8223
    EXPECT_EQ(uniform, (PvpUniformFields{255, 255, 36, 255, 255, 255}));
    EXPECT_TRUE(decodePvpUniformCode(1999999999999999999, uniform));
    EXPECT_EQ(uniform, (PvpUniformFields{255, 255, 255, 255, 255, 255}));
}

// For a code at or below the marker, both decoders return false and write nothing. This includes
// negative codes and the int64 minimum.
TEST(PvpCodes, ACodeNotAboveTheMarkerLeavesTheFieldsAsTheyWere) {
    const PvpTeamFields team{7, 1, 0, 120, 95, 88, 140};
    const PvpUniformFields uniform{255, 0, 128, 10, 20, 30};
    for (const int64_t code : {kPvpCodeMarker, int64_t{0}, int64_t{-1}, kPvpCodeMarker - 1,
                               std::numeric_limits<int64_t>::min()}) {
        PvpTeamFields keptTeam = team;
        PvpUniformFields keptUniform = uniform;
        EXPECT_FALSE(decodePvpTeamCode(code, keptTeam)) << code;
        EXPECT_FALSE(decodePvpUniformCode(code, keptUniform)) << code;
        EXPECT_EQ(keptTeam, team) << code;
        EXPECT_EQ(keptUniform, uniform) << code;
    }
}

} // namespace
