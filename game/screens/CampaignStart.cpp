/*
 * Reads everything it needs from the save first, then builds a TeamRecord from the team's content,
 * the card's hair, the two top scorers' looks and random draws. It then queues every key in a
 * fixed order into one SaveWriteList. If the premium amount is below the team's price, the start
 * comes back unaccepted and empty. On the first campaign, PVP keys are appended that repeat the
 * record, and `reportAfter` marks where `apply` stops to report the stat total. `apply` then
 * finishes the rest of the writes.
 */
#include "game/screens/CampaignStart.h"

#include "game/match/GameContent.h"
#include "game/match/MatchFormulas.h"
#include "game/screens/SaveValueChecks.h"
#include "game/screens/TopScorers.h"
#include "game/shell/SaveKeys.h"

#include <string>

namespace {

constexpr int kPlayers = 11;
constexpr int kCarriedScorers = 2;  // the top scorers become players 0 and 1
// With kFirstDrawnPlayer at 5, players 5..10 (six of them) get random hair.
constexpr int kFirstCardPlayer = 2; // players 2..4 are the card's figures
constexpr int kFirstDrawnPlayer = kFirstCardPlayer + 3;

// The shape of one team's stored looks, as they are written; the PVP copy repeats them.
struct TeamRecord {
    std::string name;
    std::string teamName;
    // Pow, speed and stamina, in the order of kStatKeys.
    int stats[3];
    int stripes[2];
    // Indexed [part][channel]: part 0 skin, 1 shirt, 2 trunks; channels red, green, blue as 0..1
    // fractions.
    float colors[3][3];
    FigureHair hair[kPlayers];
    // The two carried scorers keep their own skin; every other player takes the team look's raw
    // skin value, not divided by 255.
    float skin[kPlayers];
};

struct Scorer {
    FigureHair hair;
    float skin;
};

Scorer readScorer(const SaveStore& save, int player) {
    Scorer scorer;
    scorer.hair = readPlayerHair(save, player);
    // The checked value is cut to a whole number before it becomes a float, so 200.7 is stored as
    // 200.
    scorer.skin = static_cast<float>(static_cast<int>(readCheckedColorValue(save, SaveKeys::kSkinColorB.name(player))));
    return scorer;
}

TeamRecord newTeam(int team, int languageIndex, const CardHair& card, const Scorer (&scorers)[kCarriedScorers],
                   std::mt19937& random) {
    const TeamStats& stats = GameContent::teamStats(team);
    const TeamLook& look = GameContent::teamLook(team);
    const TeamNames& names = GameContent::teamNames(team);

    TeamRecord record;
    record.name = names.city.in(languageIndex);
    record.teamName = names.nickname.in(languageIndex);
    const int shares[3] = {stats.powPercent, stats.speedPercent, stats.staminaPercent};
    // Integer division truncates: a totalPower of 250 with a 33 share gives 8250 / 100 = 82. The
    // three stats can sum to less than totalPower.
    for (int i = 0; i < 3; ++i) record.stats[i] = stats.totalPower * shares[i] / 100;
    record.stripes[0] = static_cast<int>(look.shirtStripes);
    record.stripes[1] = static_cast<int>(look.trunksStripes);

    const float shirt[3] = {look.shirtRed, look.shirtGreen, look.shirtBlue};
    const float trunks[3] = {look.trunksRed, look.trunksGreen, look.trunksBlue};
    // Skin red and green come from the slider conversions, while blue is the plain slider value
    // over 255.
    record.colors[0][0] = skinRedFromSlider(look.skin);
    record.colors[0][1] = skinGreenFromSlider(look.skin);
    record.colors[0][2] = look.skin / 255.0f;
    for (int channel = 0; channel < 3; ++channel) {
        record.colors[1][channel] = shirt[channel] / 255.0f;
        record.colors[2][channel] = trunks[channel] / 255.0f;
    }

    for (int player = 0; player < kPlayers; ++player) {
        if (player < kCarriedScorers) {
            record.hair[player] = scorers[player].hair;
            record.skin[player] = scorers[player].skin;
            continue;
        }
        // Players 2..4 take card entries 0..2. drawFigureHair runs only for players 5..10 in that
        // order, so each start draws exactly six times from `random`.
        record.hair[player] = player < kFirstDrawnPlayer ? card[player - kFirstCardPlayer] : drawFigureHair(random);
        record.skin[player] = look.skin;
    }
    return record;
}

// Writes type, red, green, blue for one player; `keys` picks the campaign or the PVP set.
void writeHair(SaveWriteList& writes, const SaveKey* const (&keys)[4], int player, const FigureHair& hair) {
    const int values[4] = {hair.type, hair.red, hair.green, hair.blue};
    for (int part = 0; part < 4; ++part) writes.set(*keys[part], player, values[part]);
}

constexpr const SaveKey* kHairKeys[4] = {&SaveKeys::kHairType, &SaveKeys::kHairColorR, &SaveKeys::kHairColorG,
                                         &SaveKeys::kHairColorB};
constexpr const SaveKey* kPvpHairKeys[4] = {&SaveKeys::kPvpHairType, &SaveKeys::kPvpHairColorR,
                                            &SaveKeys::kPvpHairColorG, &SaveKeys::kPvpHairColorB};
constexpr const SaveKey* kStatKeys[3] = {&SaveKeys::kPow, &SaveKeys::kSpeed, &SaveKeys::kStamina};
constexpr const SaveKey* kPvpStatKeys[3] = {&SaveKeys::kPvpPow, &SaveKeys::kPvpSpeed, &SaveKeys::kPvpStamina};

} // namespace

std::optional<int> unlockLeagueForTier(int shownTier) {
    // Indexed by shownTier - 3, so tier 3 reads entry 0 and tier 8 reads entry 5.
    constexpr int kUnlockByTier[] = {1, 1, 2, 3, 4, 5}; // tiers 3..8
    if (shownTier < 3 || shownTier > 8) return std::nullopt;
    return kUnlockByTier[shownTier - 3];
}

CampaignStart startCampaign(int team, int shownTier, int languageIndex, const CardHair& card, const SaveStore& save,
                            std::mt19937& random) {
    CampaignStart start;
    const TeamStats& stats = GameContent::teamStats(team);
    const int zell = save.readInt(SaveKeys::kZell.name());
    // A price equal to the amount is accepted and leaves 0. When rejected, nothing else is read
    // and `writes` stays empty.
    if (zell < stats.price) return start;
    start.accepted = true;

    const int exMaxTier = save.readInt(SaveKeys::kExMaxTier.name());
    GoalCounts goals;
    for (int player = 0; player < kPlayers; ++player) goals[player] = save.readInt(SaveKeys::kGoalCount.name(player));
    // The two indices picked here are read before the goal counts are zeroed below.
    const std::pair<int, int> topScorers = pickTopScorers(goals);
    const Scorer scorers[kCarriedScorers] = {readScorer(save, topScorers.first), readScorer(save, topScorers.second)};
    const bool pvpRegistered = save.readBool(SaveKeys::kPvpCheck.name());
    const int formation = save.readInt(SaveKeys::kFormationType.name());

    const TeamRecord record = newTeam(team, languageIndex, card, scorers, random);
    SaveWriteList& writes = start.writes;
    writes.set(SaveKeys::kZell, zell - stats.price);
    writes.set(SaveKeys::kTier, stats.tier);
    // ExMaxTier only ever rises; a cheaper team leaves it alone.
    if (exMaxTier < stats.tier) writes.set(SaveKeys::kExMaxTier, stats.tier);
    writes.set(SaveKeys::kTierIndex, team);
    writes.set(SaveKeys::kPlayerIndex, team);
    writes.set(SaveKeys::kIsContinue, true);
    writes.set(SaveKeys::kIsFirst, true);
    writes.set(SaveKeys::kName, record.name);
    writes.set(SaveKeys::kTeam, record.teamName);
    for (int i = 0; i < 3; ++i) writes.set(*kStatKeys[i], record.stats[i]);
    writes.set(SaveKeys::kStripe1, record.stripes[0]);
    writes.set(SaveKeys::kStripe2, record.stripes[1]);
    for (int part = 0; part < 3; ++part) {
        for (int channel = 0; channel < 3; ++channel) writes.set(SaveKeys::kMyColor, part, channel, record.colors[part][channel]);
    }
    // Players 0 and 1 alternate hair and skin per player. The others get all their hair first and
    // then all their skin, which fixes the order in which the list applies them.
    for (int player = 0; player < kCarriedScorers; ++player) {
        writeHair(writes, kHairKeys, player, record.hair[player]);
        writes.set(SaveKeys::kSkinColorB, player, record.skin[player]);
    }
    for (int player = kCarriedScorers; player < kPlayers; ++player) writeHair(writes, kHairKeys, player, record.hair[player]);
    for (int player = kCarriedScorers; player < kPlayers; ++player) writes.set(SaveKeys::kSkinColorB, player, record.skin[player]);
    for (int player = 0; player < kPlayers; ++player) writes.set(SaveKeys::kGoalCount, player, 0);
    if (std::optional<int> unlock = unlockLeagueForTier(shownTier)) writes.set(SaveKeys::kUnlockLeague, *unlock);

    // With PVP already registered, reportedPower stays empty, so apply writes everything in one
    // pass.
    if (pvpRegistered) return start;
    writes.set(SaveKeys::kPvpCheck, true);
    writes.set(SaveKeys::kPvpName, record.name);
    writes.set(SaveKeys::kPvpTeam, record.teamName);
    // The PVP tier is the counter's shownTier, while kTier above takes the team's own stats.tier.
    writes.set(SaveKeys::kPvpTier, shownTier);
    writes.set(SaveKeys::kPvpFormationType, formation);
    for (int i = 0; i < 3; ++i) writes.set(*kPvpStatKeys[i], record.stats[i]);
    writes.set(SaveKeys::kPvpIndex, team);
    start.reportedPower = record.stats[0] + record.stats[1] + record.stats[2];
    // The count of writes queued so far, the last being PvpIndex. The report therefore comes
    // before any PVP hair, skin or colour is written.
    start.reportAfter = writes.size();
    for (int player = 0; player < kPlayers; ++player) {
        writeHair(writes, kPvpHairKeys, player, record.hair[player]);
        writes.set(SaveKeys::kPvpSkinColorB, player, record.skin[player]);
    }
    for (int part = 0; part < 3; ++part) {
        for (int channel = 0; channel < 3; ++channel) writes.set(SaveKeys::kPvpColor, part, channel, record.colors[part][channel]);
    }
    writes.set(SaveKeys::kPvpStripe1, record.stripes[0]);
    writes.set(SaveKeys::kPvpStripe2, record.stripes[1]);
    return start;
}

void CampaignStart::apply(SaveStore& save, const std::function<void(int power)>& report) const {
    if (!reportedPower) {
        writes.applyTo(save);
        return;
    }
    // The writes before the mark go first, then the report, then the remainder from the mark
    // onward.
    writes.applyTo(save, 0, reportAfter);
    report(*reportedPower);
    writes.applyTo(save, reportAfter);
}
