/*
 * Checks starting a new campaign: startCampaign reads the finished career from the save, decides
 * whether the chosen team can be paid for, and returns a CampaignStart whose writes only happen in
 * apply, which also reports the team's power once the PvP entry is written. The tests run apply on
 * the save, compare the ordered key names it wrote with campaignKeys, then read back single
 * values.
 */
#include "game/screens/CampaignStart.h"

#include "game/match/MatchFormulas.h"
#include "tests/game/screens/MemorySaveStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Language index passed through to startCampaign.
constexpr int kEnglish = 2;
// Hair of the card's three figures as {type, red, green, blue}; they become players 2 to 4.
const CardHair kCard = {{{5, 10, 20, 30}, {6, 11, 21, 31}, {7, 12, 22, 32}}};

void addHair(Names& names, const char* prefix, int player) {
    for (const char* part : {"Type", "Color_R", "Color_G", "Color_B"}) {
        names.push_back(std::string(prefix) + part + std::to_string(player));
    }
}

// The campaign's keys in the order they are written.
Names campaignKeys(bool raisesExMaxTier, bool writesUnlock, bool registersPvp) {
    // Three flags switch the optional keys: ExMAXTier after Tier, UnlockLeague after the goal
    // counts, and the whole PVP block at the end.
    Names names = {"Zell", "Tier"};
    if (raisesExMaxTier) names.push_back("ExMAXTier");
    names.insert(names.end(), {"TierIndex", "PlayerIndex", "isContinue", "isFirst", "Name", "Team", "POW", "SPEED",
                               "STEMINA", "Stripe1", "Stripe2"});
    for (int part = 0; part < 3; ++part) {
        for (int channel = 0; channel < 3; ++channel) names.push_back("MyColor" + std::to_string(part) + std::to_string(channel));
    }
    // Players 0 and 1 write each one's hair then skin, while players 2 to 10 write all hair first
    // and all skin after.
    for (int player = 0; player < 2; ++player) {
        addHair(names, "Hair", player);
        names.push_back("SkinColor_B" + std::to_string(player));
    }
    for (int player = 2; player <= 10; ++player) addHair(names, "Hair", player);
    for (int player = 2; player <= 10; ++player) names.push_back("SkinColor_B" + std::to_string(player));
    for (int player = 0; player <= 10; ++player) names.push_back("GoalCount" + std::to_string(player));
    if (writesUnlock) names.push_back("UnlockLeague");
    if (!registersPvp) return names;
    names.insert(names.end(), {"PVPCheck", "PVPName", "PVPTeam", "PVPTier", "PVPFormationType", "PVPPOW", "PVPSPEED",
                               "PVPSTEMINA", "PVPIndex"});
    for (int player = 0; player <= 10; ++player) {
        addHair(names, "PVPHair", player);
        names.push_back("PVPSkinColor_B" + std::to_string(player));
    }
    for (int part = 0; part < 3; ++part) {
        for (int channel = 0; channel < 3; ++channel) names.push_back("PVPColor" + std::to_string(part) + std::to_string(channel));
    }
    names.insert(names.end(), {"PVPStripe1", "PVPStripe2"});
    return names;
}

// A finished campaign: player 1 scored most, player 0 second; "PVPCheck" as given.
MemorySaveStore finishedCareer(bool pvpRegistered) {
    MemorySaveStore save;
    // GoalCount1 = 5 beats GoalCount0 = 3, so the carried looks trade places; skin 120.7 tests
    // that the fraction is dropped.
    save.values = {{"Zell", 7},           {"ExMAXTier", 0},        {"PVPCheck", pvpRegistered}, {"FormationType", 4},
                   {"GoalCount0", 3},     {"GoalCount1", 5},       {"HairType0", 11},          {"HairColor_R0", 101},
                   {"HairColor_G0", 102}, {"HairColor_B0", 103},   {"SkinColor_B0", 60.0f},    {"HairType1", 22},
                   {"HairColor_R1", 201}, {"HairColor_G1", 202},   {"HairColor_B1", 203},      {"SkinColor_B1", 120.7f}};
    return save;
}

// writesBeforeReport records how many keys were written when the power callback ran, which pins
// the key written just before the report.
struct Applied {
    MemorySaveStore save;
    std::vector<int> reports;
    size_t writesBeforeReport = 0;
};

Applied startAndApply(int team, int shownTier, MemorySaveStore save, unsigned seed = 1) {
    // Seed 1 by default: the hair test rebuilds the same generator to redraw players 5 to 10.
    std::mt19937 random(seed);
    const CampaignStart start = startCampaign(team, shownTier, kEnglish, kCard, save, random);
    Applied applied{std::move(save), {}, 0};
    // Cleared so written lists only the keys that apply writes.
    applied.save.written.clear();
    start.apply(applied.save, [&](int power) {
        applied.reports.push_back(power);
        applied.writesBeforeReport = applied.save.written.size();
    });
    return applied;
}

TEST(CampaignStart, FirstCampaignWritesItsKeysInOrderAndRegistersForPvp) {
    const Applied applied = startAndApply(0, 1, finishedCareer(false));
    // First campaign: ExMAXTier 0 is raised, PVPCheck false adds the PVP block, and tier 1 leaves
    // UnlockLeague unwritten.
    EXPECT_EQ(applied.save.written, campaignKeys(true, false, true));
    const MemorySaveStore& save = applied.save;
    EXPECT_EQ(save.readInt("Zell"), 7) << "team 0 is free";
    EXPECT_EQ(save.readInt("Tier"), 1);
    EXPECT_EQ(save.readInt("ExMAXTier"), 1);
    EXPECT_EQ(save.readInt("PlayerIndex"), 0);
    EXPECT_EQ(save.readString("Name"), "Quattrogear");
    EXPECT_EQ(save.readString("Team"), "Blackwitchs");
    EXPECT_EQ(save.readInt("POW"), 115);
    EXPECT_EQ(save.readInt("SPEED"), 77);
    EXPECT_EQ(save.readInt("STEMINA"), 57);
    EXPECT_EQ(save.readFloat("MyColor00"), skinRedFromSlider(90));
    EXPECT_EQ(save.readFloat("MyColor01"), skinGreenFromSlider(90));
    EXPECT_EQ(save.readFloat("MyColor02"), 90 / 255.0f);
    EXPECT_EQ(save.readFloat("MyColor10"), 37 / 255.0f);
    EXPECT_EQ(save.readFloat("MyColor22"), 43 / 255.0f);
    EXPECT_TRUE(save.readBool("PVPCheck"));
    EXPECT_EQ(save.readInt("PVPTier"), 1);
    EXPECT_EQ(save.readInt("PVPFormationType"), 4);
    EXPECT_EQ(save.readString("PVPTeam"), "Blackwitchs");
    EXPECT_EQ(save.readInt("PVPHairType3"), 6);
    EXPECT_EQ(save.readFloat("PVPColor02"), 90 / 255.0f);
    // Exactly one report, POW + SPEED + STEMINA = 249, made right after PVPIndex was written.
    ASSERT_EQ(applied.reports, std::vector<int>{115 + 77 + 57});
    EXPECT_EQ(save.written[applied.writesBeforeReport - 1], "PVPIndex");
}

TEST(CampaignStart, TopScorersBecomePlayers0And1WithTheirOwnLooks) {
    const Applied applied = startAndApply(0, 1, finishedCareer(true));
    const MemorySaveStore& save = applied.save;
    // Player 1 scored most: the new player 0 takes its hair, read before anything was written.
    const int expected[2][4] = {{22, 201, 202, 203}, {11, 101, 102, 103}};
    for (int player = 0; player < 2; ++player) {
        const std::string n = std::to_string(player);
        EXPECT_EQ(save.readInt("HairType" + n), expected[player][0]) << player;
        EXPECT_EQ(save.readInt("HairColor_R" + n), expected[player][1]) << player;
        EXPECT_EQ(save.readInt("HairColor_G" + n), expected[player][2]) << player;
        EXPECT_EQ(save.readInt("HairColor_B" + n), expected[player][3]) << player;
    }
    EXPECT_EQ(save.readFloat("SkinColor_B0"), 120.0f) << "a carried skin is cut to a whole number";
    EXPECT_EQ(save.readFloat("SkinColor_B1"), 60.0f);
    // The card's figures are players 2..4, then six drawn players; the rest of the team takes its skin.
    for (int player = 2; player <= 4; ++player) {
        EXPECT_EQ(save.readInt("HairType" + std::to_string(player)), kCard[player - 2].type);
    }
    std::mt19937 random(1);
    // The six drawn players match the first six draws of a generator seeded 1, in player order, so
    // startCampaign draws nothing before them.
    for (int player = 5; player <= 10; ++player) {
        const FigureHair drawn = drawFigureHair(random);
        EXPECT_EQ(save.readInt("HairType" + std::to_string(player)), drawn.type) << player;
        EXPECT_EQ(save.readInt("HairColor_B" + std::to_string(player)), drawn.blue) << player;
    }
    // Every player from 2 on takes skin 90, the same value written as 90 / 255 in MyColor02.
    for (int player = 2; player <= 10; ++player) EXPECT_EQ(save.readFloat("SkinColor_B" + std::to_string(player)), 90.0f);
    // Goal counts restart at 0 for all eleven players.
    for (int player = 0; player <= 10; ++player) EXPECT_EQ(save.readInt("GoalCount" + std::to_string(player)), 0);
}

TEST(CampaignStart, LaterCampaignLeavesThePvpTeamAndReportsNothing) {
    // Team 3 at shown tier 2 with PVPCheck true: ExMAXTier still rises from 0, but no PVP keys are
    // written and the callback never runs.
    const Applied applied = startAndApply(3, 2, finishedCareer(true));
    EXPECT_EQ(applied.save.written, campaignKeys(true, false, false));
    EXPECT_TRUE(applied.reports.empty());
}

TEST(CampaignStart, TooLittlePremiumCurrencyChangesNothing) {
    MemorySaveStore save = finishedCareer(false);
    save.values["Zell"] = 4;
    std::mt19937 random(1);
    // Team 7 with 4 Zell is refused with no writes and no reported power; with 5 it is accepted
    // and the balance ends at 0.
    const CampaignStart start = startCampaign(7, 1, kEnglish, kCard, save, random);
    EXPECT_FALSE(start.accepted);
    EXPECT_TRUE(start.writes.empty());
    EXPECT_FALSE(start.reportedPower.has_value());

    save.values["Zell"] = 5;
    const Applied paid = startAndApply(7, 1, save);
    EXPECT_EQ(paid.save.readInt("Zell"), 0);
}

TEST(CampaignStart, CounterSetsTheOpenLeaguesAndThePvpTier) {
    const struct {
        int shownTier;
        int unlockLeague; // -1: left alone
    } cases[] = {{1, -1}, {2, -1}, {3, 1}, {4, 1}, {5, 2}, {6, 3}, {7, 4}, {8, 5}};
    for (const auto& c : cases) {
        // Shown tiers 1 and 2 leave UnlockLeague alone, 3 and 4 give 1, and 5 to 8 give the tier
        // minus 3.
        EXPECT_EQ(unlockLeagueForTier(c.shownTier).value_or(-1), c.unlockLeague) << c.shownTier;
        MemorySaveStore save = finishedCareer(false);
        save.values["UnlockLeague"] = 7;
        save.values["ExMAXTier"] = 3;
        save.values["Zell"] = 12;
        // A card of tier 2 picked while the counter still names another tier.
        const Applied applied = startAndApply(9, c.shownTier, save);
        // UnlockLeague and PVPTier follow the shown tier, while Tier reads 2 for team 9 whatever
        // tier is shown.
        EXPECT_EQ(applied.save.readInt("UnlockLeague"), c.unlockLeague < 0 ? 7 : c.unlockLeague) << c.shownTier;
        EXPECT_EQ(applied.save.readInt("PVPTier"), c.shownTier);
        EXPECT_EQ(applied.save.readInt("Tier"), 2);
        EXPECT_EQ(applied.save.readInt("ExMAXTier"), 3) << "never lowered";
        EXPECT_EQ(applied.save.readInt("Zell"), 0);
    }
}

TEST(CampaignStart, CarriedLooksAreRangeChecked) {
    MemorySaveStore save = finishedCareer(true);
    save.values["HairType1"] = 900;
    save.values["SkinColor_B1"] = -4.0f;
    const Applied applied = startAndApply(0, 1, save);
    // Out-of-range carried looks are brought back into range: hair type 900 becomes 70 and skin -4
    // becomes 0.
    EXPECT_EQ(applied.save.readInt("HairType0"), 70);
    EXPECT_EQ(applied.save.readFloat("SkinColor_B0"), 0.0f);
}

} // namespace
