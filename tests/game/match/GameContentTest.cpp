/*
 * Checks the GameContent tables through their accessors: formation counts and spots, team tiers,
 * prices and power, team looks, names in each language, league wins and prizes, calendar and round
 * text, loading tips, figure and ball factors, and story lines. Most tests pin a few telling rows
 * to exact values and check the rest against a rule or a range. The last test reads each table
 * with an index outside it, capturing stderr around the single read, and expects the row-zero
 * result plus exactly one log line naming the table.
 */
#include "game/match/GameContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Language indexes passed to `in`, roundName and storyLine; the names test shows that an index of
// 7 reads the English text.
constexpr int kKorean = 0;
constexpr int kJapanese = 1;
constexpr int kEnglish = 2;

// Packs the three line counts into one tuple so a single EXPECT_EQ compares them and prints all
// three on failure.
std::tuple<int, int, int> countsOf(const FormationInfo& info) {
    return {info.forwards, info.midfielders, info.defenders};
}

// Ten field players plus the goalkeeper: every formation puts spots[10] at the same point (130,
// 470).
TEST(GameContent, FormationsPlaceTenFieldPlayersAndTheGoalkeeperOnThePitch) {
    for (int f = 0; f < GameContent::kFormationCount; ++f) {
        const FormationInfo& info = GameContent::formationInfo(f);
        EXPECT_EQ(info.forwards + info.midfielders + info.defenders, 10) << info.name;
        const FormationLayout& layout = GameContent::formationLayout(f);
        EXPECT_EQ(layout.spots[10], engine::Vec2(130, 470)) << info.name;
        for (const engine::Vec2& spot : layout.spots) {
            // Strict bounds: a spot lying on a pitch edge, or at 0, fails.
            EXPECT_TRUE(spot.x > 0 && spot.x < GameContent::kPitchWidth && spot.y > 0 &&
                        spot.y < GameContent::kPitchHeight)
                << info.name << " (" << spot.x << ", " << spot.y << ")";
        }
    }
    // Formation 6 is named "1-4-3-2" yet holds 2 forwards, 3 midfielders and 5 defenders; spot 9
    // pins its layout.
    const FormationInfo& backThree = GameContent::formationInfo(6);
    EXPECT_STREQ(backThree.name, "1-4-3-2");
    EXPECT_EQ(countsOf(backThree), std::make_tuple(2, 3, 5));
    EXPECT_EQ(GameContent::formationLayout(6).spots[9], engine::Vec2(328, 472));
    // The name is display text: this one does not follow its counts.
    const FormationInfo& diamond = GameContent::formationInfo(2);
    EXPECT_STREQ(diamond.name, "4-3-1-2");
    EXPECT_EQ(countsOf(diamond), std::make_tuple(2, 4, 4));
}

// Within a tier the first six teams share a price and a total power, and the last two cost 5
// more and are 5 stronger; each tier costs 12 and weighs 15 more than the one below.
TEST(GameContent, TeamsComeInTiersOfEightWithRisingPriceAndPower) {
    // Indexed by tier, which starts at 1, so slot 0 stays unused and the array needs kTierCount +
    // 1 entries.
    int teamsInTier[GameContent::kTierCount + 1] = {};
    for (int team = 0; team < GameContent::kTeamCount; ++team) {
        const TeamStats& stats = GameContent::teamStats(team);
        // Eight teams per tier from tier 1: teams 0 to 7 are tier 1, team 8 opens tier 2 and team
        // 63 closes tier 8.
        const int tier = team / GameContent::kTeamsPerTier + 1;
        const bool lastTwo = team % GameContent::kTeamsPerTier >= 6;
        EXPECT_EQ(stats.tier, tier) << "team " << team;
        EXPECT_EQ(stats.powPercent + stats.speedPercent + stats.staminaPercent, 100) << "team " << team;
        // Worked: team 63 is tier 8 and one of the last two, so it costs 12 * 7 + 5 = 89 and
        // weighs 250 + 15 * 7 + 5 = 360, as the explicit check below repeats.
        EXPECT_EQ(stats.price, (tier == 1 ? 0 : 12 * (tier - 1)) + (lastTwo ? 5 : 0)) << "team " << team;
        EXPECT_EQ(stats.totalPower, 250 + 15 * (tier - 1) + (lastTwo ? 5 : 0)) << "team " << team;
        // Guarded so a wrong tier in the table fails the EXPECT above without writing outside
        // teamsInTier.
        if (stats.tier >= 1 && stats.tier <= GameContent::kTierCount) {
            ++teamsInTier[stats.tier];
        }
    }
    for (int tier = 1; tier <= GameContent::kTierCount; ++tier) {
        EXPECT_EQ(teamsInTier[tier], 8) << "tier " << tier;
    }
    // Teams 0 and 5 are free; 6 and 7, the last two of tier 1, already cost 5.
    for (int team : {0, 5}) {
        EXPECT_EQ(GameContent::teamStats(team).price, 0);
    }
    for (int team : {6, 7}) {
        EXPECT_EQ(GameContent::teamStats(team).price, 5);
    }
    for (int team : {62, 63}) {
        const TeamStats& strongest = GameContent::teamStats(team);
        EXPECT_EQ(std::tie(strongest.tier, strongest.price, strongest.totalPower),
                  std::make_tuple(8, 89, 360));
    }
    const TeamStats& first = GameContent::teamStats(0);
    EXPECT_EQ(std::tie(first.powPercent, first.speedPercent, first.staminaPercent),
              std::make_tuple(46, 31, 23));
}

using LookValues = std::vector<float>;

// The order is fixed: skin, shirt RGB, trunks RGB, then the two stripe flags, matching the
// tellingRows literals and keying the set of distinct looks.
LookValues valuesOf(const TeamLook& look) {
    return {look.skin,      look.shirtRed,    look.shirtGreen,   look.shirtBlue,   look.trunksRed,
            look.trunksGreen, look.trunksBlue, look.shirtStripes, look.trunksStripes};
}

TEST(GameContent, TeamLooksAreDistinctWholeNumbersStripedOnlyInTheirRows) {
    const std::set<int> stripedShirts = {4, 9, 10, 17, 21, 25, 27, 39, 42, 49, 52, 57, 62};
    const std::set<int> stripedTrunks = {16, 61};
    // Whole look vectors as set keys: 64 entries at the end means no two teams share every value.
    std::set<LookValues> distinct;
    for (int team = 0; team < GameContent::kTeamCount; ++team) {
        const TeamLook& look = GameContent::teamLook(team);
        const LookValues values = valuesOf(look);
        distinct.insert(values);
        for (float value : values) {
            // Stored as floats but each must be a whole number in 0 to 255; std::trunc leaves a
            // whole number unchanged.
            EXPECT_TRUE(value == std::trunc(value) && value >= 0 && value <= 255) << "team " << team;
        }
        EXPECT_TRUE(look.skin >= 10 && look.skin <= 190) << "team " << team;
        // Stripes are 1 exactly for the listed rows and 0 for every other team.
        EXPECT_EQ(look.shirtStripes, stripedShirts.count(team) ? 1.0f : 0.0f) << "team " << team;
        EXPECT_EQ(look.trunksStripes, stripedTrunks.count(team) ? 1.0f : 0.0f) << "team " << team;
    }
    EXPECT_EQ(distinct.size(), 64u);

    // Rows chosen to pin a striped shirt (4), the two striped trunks (16, 61), and the first and
    // last teams.
    const struct {
        int team;
        LookValues values;
    } tellingRows[] = {
        {0, {90, 37, 38, 53, 220, 46, 43, 0, 0}},
        {4, {120, 134, 219, 246, 29, 45, 58, 1, 0}},
        {16, {40, 253, 204, 80, 250, 215, 61, 0, 1}},
        {61, {52, 255, 255, 255, 255, 255, 248, 0, 1}},
        {63, {32, 155, 87, 72, 191, 182, 173, 0, 0}},
    };
    for (const auto& row : tellingRows) {
        EXPECT_EQ(valuesOf(GameContent::teamLook(row.team)), row.values) << "team " << row.team;
    }
}

TEST(GameContent, EveryTeamHasACityAndNicknameInEachLanguage) {
    for (int team = 0; team < GameContent::kTeamCount; ++team) {
        const TeamNames& names = GameContent::teamNames(team);
        for (int language : {kKorean, kJapanese, kEnglish}) {
            const std::string where = "team " + std::to_string(team) + ", language " + std::to_string(language);
            // Every city and nickname must be non-empty in each of the three languages.
            EXPECT_GT(std::strlen(names.city.in(language)), 0u) << where;
            EXPECT_GT(std::strlen(names.nickname.in(language)), 0u) << where;
        }
    }
    const struct {
        int team;
        int language;
        const char* city;
        const char* nickname;
    } cases[] = {
        {0, kJapanese, "クアトロギア", "ブラックウィッチ"},
        {30, kKorean, "36세베롤타", "번뇌가네스"},
        {30, kJapanese, "カルマボール", "ケンタズ"},
        {30, kEnglish, "Karma Ball", "Centas"},
        {30, 7, "Karma Ball", "Centas"}, // any other language index reads English
        {54, kEnglish, "Hero Smith", "Ladies"},
        {63, kKorean, "톨벤아크", "갓즈"},
    };
    // Team 30 is read in all three languages and with index 7, which gives the English pair.
    for (const auto& c : cases) {
        const TeamNames& names = GameContent::teamNames(c.team);
        EXPECT_STREQ(names.city.in(c.language), c.city) << "team " << c.team;
        EXPECT_STREQ(names.nickname.in(c.language), c.nickname) << "team " << c.team;
    }
}

TEST(GameContent, LeaguesNeedMoreWinsAndPayMoreOneAfterAnother) {
    // League n needs wins[n] rounds and pays prizes[n]; leagues 2 and 3, 4 and 5, and 6 and 7
    // share a round count while the prize rises every time.
    const int wins[] = {1, 2, 3, 3, 4, 4, 5, 5, 6};
    const int prizes[] = {300, 500, 1000, 1500, 2000, 3000, 4000, 5000, 10000};
    for (int league = 0; league < GameContent::kLeagueCount; ++league) {
        EXPECT_EQ(GameContent::leagueRoundCount(league), wins[league]) << "league " << league;
        EXPECT_EQ(GameContent::leaguePrize(league), prizes[league]) << "league " << league;
    }
    EXPECT_STREQ(GameContent::leagueName(0).in(kEnglish), "Brown's Grocery Cup");
    EXPECT_STREQ(GameContent::leagueName(8).in(kKorean), "전국 조기축구리그");
    EXPECT_STREQ(GameContent::leagueName(8).in(kJapanese), "全国早起きサッカーリーグ");
}

TEST(GameContent, CalendarRoundNamesAndTipsReadByLanguage) {
    // Zero-based months: 0 is January, 4 May, 11 December.
    EXPECT_STREQ(GameContent::monthName(0), "Jan.");
    EXPECT_STREQ(GameContent::monthName(4), "May");
    EXPECT_STREQ(GameContent::monthName(11), "Dec.");
    EXPECT_STREQ(GameContent::roundName(0, kKorean), "64강전");
    EXPECT_STREQ(GameContent::roundName(5, kKorean), "결승전");
    // The Japanese name of the final reads the same English text as kEnglish would.
    EXPECT_STREQ(GameContent::roundName(5, kJapanese), "Final match");
    EXPECT_STREQ(GameContent::roundName(0, kEnglish), "Preliminary match");
    // Each tip index below kLoadingTipCount must have text in every language.
    for (int tip = 0; tip < GameContent::kLoadingTipCount; ++tip) {
        for (int language : {kKorean, kJapanese, kEnglish}) {
            EXPECT_GT(std::strlen(GameContent::loadingTip(tip).in(language)), 0u) << "tip " << tip;
        }
    }
    EXPECT_STREQ(GameContent::loadingTip(8).in(kEnglish), "At half-time, players' stamina is 30% recovered.");
    EXPECT_STREQ(GameContent::loadingTip(14).in(kKorean),
                 "골키퍼는 골을 먹었을 경우 스테미너를 50%회복,\n다음 골을 막을 확률이 줄어듭니다.");
}

TEST(GameContent, FigureFactorsAreReadByPlayerTypeAndBallKindsByRow) {
    // Indexed by player type number with 1 the forward and 4 the keeper; the last test shows index
    // 0 and 10 read the same row as index 1.
    const PlayerTypeStats& forward = GameContent::playerTypeStats(1);
    EXPECT_EQ(std::tie(forward.powerFactor, forward.speedFactor, forward.staminaFactor, forward.kickDivisor),
              std::make_tuple(0.9f, 1.4f, 0.7f, 20.0f));
    const PlayerTypeStats& keeper = GameContent::playerTypeStats(4);
    EXPECT_EQ(std::tie(keeper.speedFactor, keeper.kickDivisor), std::make_tuple(1.8f, 23.0f));
    // A speed factor of zero keeps the wastebasket still, which the parade's animation test also
    // relies on.
    EXPECT_EQ(GameContent::playerTypeStats(9).speedFactor, 0.0f); // the wastebasket never moves

    // Ball kind 3: kick 0.8, bounces 0.7 and -0.1, rolling friction 0.997, keeper factor 3.
    const BallKind& heavy = GameContent::ballKind(3);
    EXPECT_EQ(std::tie(heavy.kickFactor, heavy.horizontalBounce, heavy.verticalBounce, heavy.rollingFriction,
                       heavy.goalkeeperFactor),
              std::make_tuple(0.8f, 0.7f, -0.1f, 0.997f, 3.0f));
    // One keeper factor per ball kind in table order; every kind's vertical bounce must be
    // negative.
    const float keeperFactors[] = {1.0f, 1.5f, 0.5f, 3.0f, 2.0f, 1.0f, 0.8f};
    for (int kind = 0; kind < GameContent::kBallKindCount; ++kind) {
        EXPECT_LT(GameContent::ballKind(kind).verticalBounce, 0.0f) << "kind " << kind;
        EXPECT_EQ(GameContent::ballKind(kind).goalkeeperFactor, keeperFactors[kind]) << "kind " << kind;
    }
}

TEST(GameContent, StoriesShowOnlyTheirFilledSlotsInOrder) {
    // Stories 0, 1 and 2 hold 8, 5 and 6 lines; storyLine takes story, line, then language.
    EXPECT_EQ(GameContent::storyLineCount(0), 8);
    EXPECT_EQ(GameContent::storyLineCount(1), 5);
    EXPECT_EQ(GameContent::storyLineCount(2), 6);
    EXPECT_STREQ(GameContent::storyLine(0, 0, kKorean), "뭔가 재밌는 일 없을까?");
    EXPECT_STREQ(GameContent::storyLine(0, 7, kEnglish), "Okay. Let's call up our friends!");
    EXPECT_STREQ(GameContent::storyLine(1, 4, kEnglish), "Well, I don't know. Just Let's go.");
    EXPECT_STREQ(GameContent::storyLine(2, 5, kJapanese), "さあ内の町が最高になるまでがんばりましょ!");
}

// Indexes come from saved keys: a stale or edited one must not read past a table.
TEST(GameContent, IndexOutsideATableLogsOneLineAndReadsRowZero) {
    using C = GameContent;
    // Compares by content, since the fallback of monthName and roundName is checked as text rather
    // than by address.
    const auto sameText = [](const char* a, const char* b) { return std::strcmp(a, b) == 0; };
    // Each case names the table the log must mention and a call whose result shows row zero was
    // read: the same address, the same text or row zero's value, such as 1 round and a prize of
    // 300.
    const struct {
        const char* table;
        std::function<bool()> readsRowZero;
    } cases[] = {
        {"playerTypeStats", [] { return &C::playerTypeStats(0) == &C::playerTypeStats(1); }},
        {"playerTypeStats", [] { return &C::playerTypeStats(10) == &C::playerTypeStats(1); }},
        {"formationInfos", [] { return &C::formationInfo(16) == &C::formationInfo(0); }},
        {"formationLayouts", [] { return &C::formationLayout(-1) == &C::formationLayout(0); }},
        {"teamLooks", [] { return &C::teamLook(64) == &C::teamLook(0); }},
        {"teamStats", [] { return &C::teamStats(-1) == &C::teamStats(0); }},
        {"teamNames", [] { return &C::teamNames(1000) == &C::teamNames(0); }},
        {"leagueNames", [] { return &C::leagueName(9) == &C::leagueName(0); }},
        {"leagueRoundCounts", [] { return C::leagueRoundCount(9) == 1; }},
        {"leaguePrizes", [] { return C::leaguePrize(-1) == 300; }},
        {"loadingTips", [] { return &C::loadingTip(15) == &C::loadingTip(0); }},
        {"monthNames", [&] { return sameText(C::monthName(12), "Jan."); }},
        {"roundNamesKo", [&] { return sameText(C::roundName(6, kKorean), "64강전"); }},
        {"roundNamesEn", [&] { return sameText(C::roundName(-1, kEnglish), "Preliminary match"); }},
        {"ballKinds", [] { return &C::ballKind(7) == &C::ballKind(0); }},
        {"storyLines", [] { return C::storyLineCount(3) == 8; }},
        {"storyLines", [&] { return sameText(C::storyLine(-1, 0, kEnglish), C::storyLine(0, 0, kEnglish)); }},
        // Story 1 has five lines: slot 5 is empty, so line 5 does not exist.
        {"story line", [&] { return sameText(C::storyLine(1, 5, kEnglish), C::storyLine(1, 0, kEnglish)); }},
    };
    // Each read must log exactly one line containing "GameContent: <table> has no row"; a second
    // line, or none, fails the count.
    for (const auto& c : cases) {
        // Capture begins just before the read and ends right after, so only that read's log is
        // counted.
        testing::internal::CaptureStderr();
        const bool rowZero = c.readsRowZero();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(rowZero) << c.table;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.table << ": " << log;
        EXPECT_NE(log.find(std::string("GameContent: ") + c.table + " has no row"), std::string::npos) << log;
    }
}

} // namespace
