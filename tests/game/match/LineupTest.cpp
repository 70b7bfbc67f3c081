/*
 * Checks lineup helpers. lineupType maps a team index to a position through a formation, and
 * nearestTo returns the index of the point closest to a spot, or -1 for none. jitteredSkinTone
 * shifts a slider-based tone by up to 10 per channel from three draws, held within 0 to 255.
 */
#include "game/match/Lineup.h"

#include "game/match/MatchFormulas.h"

#include <gtest/gtest.h>

namespace {

TEST(Lineup, FormationEightPlaysFiveForwards) {
    const FormationInfo& formation = GameContent::formationInfo(8);
    PlayerType expected[11] = {};
    for (int i = 0; i < 11; ++i) {
        // Formation 8 gives indices 0–4 forwards, 5–6 midfielders, 7–9 defenders and 10 the
        // goalkeeper.
        expected[i] = i < 5 ? PlayerType::FORWARD
                    : i < 7 ? PlayerType::MIDFIELDER
                    : i < 10 ? PlayerType::DEFENDER
                             : PlayerType::GOALKEEPER;
    }
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(lineupType(i, formation), expected[i]) << "team index " << i;
    }
}

TEST(Lineup, TheNearestTakesTheKickOffAndATieKeepsTheLowerIndex) {
    const engine::Vec2 centre(3240, 1890);
    // The distances are 240, 60 and 40, so index 2 wins.
    EXPECT_EQ(nearestTo({{3000, 1890}, {3300, 1890}, {3200, 1890}}, centre), 2);
    // The distances are 240, 100 and 100, so the tie keeps index 1.
    EXPECT_EQ(nearestTo({{3000, 1890}, {3140, 1890}, {3340, 1890}}, centre), 1);
    EXPECT_EQ(nearestTo({}, centre), -1);
}

TEST(Lineup, SkinTonesVaryByUpToTenAndStayInRange) {
    const float slider = 100.0f;
    // Middle draws leave every channel at its unjittered value; zero draws take 10 off.
    const SkinTone middle = jitteredSkinTone(slider, 0x80000000u, 0x80000000u, 0x80000000u);
    EXPECT_FLOAT_EQ(middle.red, skinRedFromSlider(slider));
    EXPECT_FLOAT_EQ(middle.green, skinGreenFromSlider(slider));
    EXPECT_FLOAT_EQ(middle.blue, slider);

    const SkinTone low = jitteredSkinTone(slider, 0, 0, 0);
    EXPECT_FLOAT_EQ(low.blue, slider - 10);
    EXPECT_FLOAT_EQ(low.red, skinRedFromSlider(slider) - 10);

    // At the top of the slider a positive offset is held at 255.
    const SkinTone top = jitteredSkinTone(255.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(top.blue, 255.0f);
    EXPECT_EQ(top.color(), engine::Color3B(255, 255, 255));
    // A slider of 2 minus 10 would be -8, so it is held at 0.
    const SkinTone floor = jitteredSkinTone(2.0f, 0, 0, 0);
    EXPECT_EQ(floor.blue, 0.0f);
}

} // namespace
