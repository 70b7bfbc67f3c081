#pragma once
// SaveKeys: every persistent key of the game, declared once with its value type and whether the
// cloud backup copies it, and the schema as one table to walk.
//
// Keys are read and written through engine::UserDefault with the accessor of their type. A key
// never written reads as the getter's default (false, 0, 0.0f or the empty text) and the game
// never passes a default of its own, so that is every key's first-run value; the logo screen's
// first-run step writes the few that start otherwise ("Tier", "SOUND", ...).
//
// Spellings are the stored names and must not be "corrected": "STEMINA", "ExMAXTier" and the
// missing underscore in "Hair2ColorR%d" are what existing saves hold.

#include <string>
#include <vector>

enum class SaveType : int {
    BOOL,
    INT,
    FLOAT,
    STRING,
};

/// The indexes a pattern key takes in one of its "%d" places, both ends included.
struct SaveIndexRange {
    int first = 0;
    int last = -1; // an empty range: the place does not exist

    constexpr int count() const { return last < first ? 0 : last - first + 1; }
    constexpr bool contains(int index) const { return first <= index && index <= last; }
};

/// One key of the schema: a fixed name, or a family of names made from a printf pattern with one
/// or two "%d" places (first and second index range).
struct SaveKey {
    const char* pattern;
    SaveType type;
    bool backedUp;
    SaveIndexRange firstIndexes = {};
    SaveIndexRange secondIndexes = {};

    /// How many "%d" places the pattern has: 0, 1 or 2.
    constexpr int indexCount() const { return (firstIndexes.count() > 0) + (secondIndexes.count() > 0); }

    /// The name of a fixed key. Asking a pattern for it is a caller's mistake.
    const char* name() const;
    /// The name for the index (or indexes) of a pattern key. The wrong number of indexes, or an
    /// index outside its range, is a caller's mistake: asserted, then formatted as given (a
    /// missing second index as 0).
    std::string name(int index) const;
    std::string name(int firstIndex, int secondIndex) const;
    /// Every stored name of the key: the fixed name, or the pattern over its ranges (first
    /// index outer).
    std::vector<std::string> allNames() const;
};

/// One stored name of the schema with its key's type and backup flag.
struct SaveEntry {
    std::string name;
    SaveType type;
    bool backedUp;
};

namespace SaveKeys {

constexpr bool kBackedUp = true;
constexpr bool kLocalOnly = false;

// Settings.
inline constexpr SaveKey kSound{"SOUND", SaveType::BOOL, kBackedUp};   // music on
inline constexpr SaveKey kFx{"FX", SaveType::BOOL, kBackedUp};         // sound effects and clicks on
inline constexpr SaveKey kEffect{"EFFECT", SaveType::BOOL, kBackedUp}; // weather in matches on

// Wallet.
inline constexpr SaveKey kGold{"Gold", SaveType::INT, kBackedUp};
inline constexpr SaveKey kZell{"Zell", SaveType::INT, kBackedUp}; // the premium currency
/// The store transactions whose "Zell" is credited but which the store may still deliver again
/// (tab-separated identifiers): written with the credit, so a purchase is never credited twice.
/// This device's store only, so never backed up.
inline constexpr SaveKey kCreditedTransactions{"CreditedTransactions", SaveType::STRING, kLocalOnly};

// Application flow and one-time flags.
inline constexpr SaveKey kIsStart{"isStart", SaveType::BOOL, kBackedUp}; // first-run values written
inline constexpr SaveKey kIsFirst{"isFirst", SaveType::BOOL, kBackedUp};
inline constexpr SaveKey kIsContinue{"isContinue", SaveType::BOOL, kBackedUp};
inline constexpr SaveKey kIsTitleTuto{"isTitleTuto", SaveType::BOOL, kBackedUp};
inline constexpr SaveKey kIsTuto{"isTuto", SaveType::BOOL, kBackedUp};
/// Written as a bool; the manager screen reads it back as an int (1 or 0).
inline constexpr SaveKey kIsReview{"isReview", SaveType::BOOL, kBackedUp};
inline constexpr SaveKey kEventType{"EventType", SaveType::INT, kBackedUp};
inline constexpr SaveKey kRetireType{"RetireType", SaveType::INT, kBackedUp};
inline constexpr SaveKey kSelectType{"SelectType", SaveType::INT, kLocalOnly}; // the next match's mode
inline constexpr SaveKey kHomeButton{"HomeButton", SaveType::INT, kLocalOnly};
inline constexpr SaveKey kIsMoreReward{"isMoreReward", SaveType::BOOL, kLocalOnly};
/// Seconds since 1970 as "%f" text.
inline constexpr SaveKey kMoreRewardTime{"MoreRewardTime", SaveType::STRING, kLocalOnly};

// Career and calendar.
inline constexpr SaveKey kWin{"Win", SaveType::INT, kBackedUp};
inline constexpr SaveKey kLose{"Lose", SaveType::INT, kBackedUp};
inline constexpr SaveKey kDate{"Date", SaveType::INT, kBackedUp}; // month of the season, 0..12
inline constexpr SaveKey kMonthCheck{"MonthCheck", SaveType::INT, kBackedUp};
inline constexpr SaveKey kYearEnd{"YearEnd", SaveType::INT, kBackedUp};
inline constexpr SaveKey kTier{"Tier", SaveType::INT, kBackedUp};
inline constexpr SaveKey kExMaxTier{"ExMAXTier", SaveType::INT, kBackedUp};
inline constexpr SaveKey kTierIndex{"TierIndex", SaveType::INT, kBackedUp};
inline constexpr SaveKey kPlayerIndex{"PlayerIndex", SaveType::INT, kBackedUp};
inline constexpr SaveKey kBuyCount{"BuyCount", SaveType::INT, kBackedUp};
inline constexpr SaveKey kBuyCount2{"BuyCount2", SaveType::INT, kBackedUp};

// League state. The bracket slots run 1..28.
inline constexpr SaveKey kUnlockLeague{"UnlockLeague", SaveType::INT, kBackedUp};
inline constexpr SaveKey kSelectLeague{"selectLeague", SaveType::INT, kBackedUp};
inline constexpr SaveKey kIsLeague{"isLeague", SaveType::BOOL, kBackedUp};
inline constexpr SaveKey kVictory{"Victory", SaveType::INT, kBackedUp};
inline constexpr SaveKey kLeagueResult{"LeagueResult", SaveType::INT, kBackedUp};
inline constexpr SaveKey kMatchPrice{"MatchPrice", SaveType::INT, kBackedUp};
inline constexpr SaveKey kEnemyType{"EnemyType", SaveType::INT, kBackedUp};
inline constexpr SaveKey kEnemyFormation{"EnemyFormation", SaveType::INT, kBackedUp};
inline constexpr SaveKey kMatchEnemyType{"MatchEnemyType%d", SaveType::INT, kBackedUp, {1, 28}};
inline constexpr SaveKey kMatchEnemyFormation{"MatchEnemyFormation%d", SaveType::INT, kBackedUp, {1, 28}};
inline constexpr SaveKey kEnemyNum{"EnemyNum", SaveType::INT, kBackedUp};
inline constexpr SaveKey kSubLeague{"SubLeague", SaveType::INT, kLocalOnly};
inline constexpr SaveKey kBgType{"BGType", SaveType::INT, kLocalOnly};

// The campaign team. Players run 0..10; colour parts 0 skin, 1 shirt, 2 trunks, channels 0..2 RGB.
inline constexpr SaveKey kName{"Name", SaveType::STRING, kBackedUp};
inline constexpr SaveKey kTeam{"Team", SaveType::STRING, kBackedUp};
inline constexpr SaveKey kPow{"POW", SaveType::INT, kBackedUp};
inline constexpr SaveKey kSpeed{"SPEED", SaveType::INT, kBackedUp};
inline constexpr SaveKey kStamina{"STEMINA", SaveType::INT, kBackedUp};
inline constexpr SaveKey kFormationType{"FormationType", SaveType::INT, kBackedUp};
inline constexpr SaveKey kStripe1{"Stripe1", SaveType::INT, kBackedUp};
inline constexpr SaveKey kStripe2{"Stripe2", SaveType::INT, kBackedUp};
inline constexpr SaveKey kMyColor{"MyColor%d%d", SaveType::FLOAT, kBackedUp, {0, 2}, {0, 2}};
inline constexpr SaveKey kSkinColorB{"SkinColor_B%d", SaveType::FLOAT, kBackedUp, {0, 10}};
inline constexpr SaveKey kHairType{"HairType%d", SaveType::INT, kBackedUp, {0, 10}};
inline constexpr SaveKey kHairColorR{"HairColor_R%d", SaveType::INT, kBackedUp, {0, 10}};
inline constexpr SaveKey kHairColorG{"HairColor_G%d", SaveType::INT, kBackedUp, {0, 10}};
inline constexpr SaveKey kHairColorB{"HairColor_B%d", SaveType::INT, kBackedUp, {0, 10}};
inline constexpr SaveKey kGoalCount{"GoalCount%d", SaveType::INT, kBackedUp, {0, 10}};

// Exhibition sides (1..2, three featured players 0..2) and the league opponent's featured
// players (1..3).
inline constexpr SaveKey k1pType{"1pType", SaveType::INT, kLocalOnly};
inline constexpr SaveKey k2pType{"2pType", SaveType::INT, kLocalOnly};
inline constexpr SaveKey k1pFormation{"1pFormation", SaveType::INT, kLocalOnly};
inline constexpr SaveKey k2pFormation{"2pFormation", SaveType::INT, kLocalOnly};
inline constexpr SaveKey kExHairType{"ExHair%dType%d", SaveType::INT, kLocalOnly, {1, 2}, {0, 2}};
inline constexpr SaveKey kExHairColorR{"ExHair%dColor_R%d", SaveType::INT, kLocalOnly, {1, 2}, {0, 2}};
inline constexpr SaveKey kExHairColorG{"ExHair%dColor_G%d", SaveType::INT, kLocalOnly, {1, 2}, {0, 2}};
inline constexpr SaveKey kExHairColorB{"ExHair%dColor_B%d", SaveType::INT, kLocalOnly, {1, 2}, {0, 2}};
inline constexpr SaveKey kHair2Type{"Hair2Type%d", SaveType::INT, kLocalOnly, {1, 3}};
inline constexpr SaveKey kHair2ColorR{"Hair2ColorR%d", SaveType::INT, kLocalOnly, {1, 3}};
inline constexpr SaveKey kHair2ColorG{"Hair2ColorG%d", SaveType::INT, kLocalOnly, {1, 3}};
inline constexpr SaveKey kHair2ColorB{"Hair2ColorB%d", SaveType::INT, kLocalOnly, {1, 3}};

// The registered PVP team, indexed as the campaign team's keys.
inline constexpr SaveKey kPvpCheck{"PVPCheck", SaveType::BOOL, kBackedUp};
inline constexpr SaveKey kPvpName{"PVPName", SaveType::STRING, kBackedUp};
inline constexpr SaveKey kPvpTeam{"PVPTeam", SaveType::STRING, kBackedUp};
inline constexpr SaveKey kPvpTier{"PVPTier", SaveType::INT, kBackedUp};
inline constexpr SaveKey kPvpFormationType{"PVPFormationType", SaveType::INT, kBackedUp};
inline constexpr SaveKey kPvpIndex{"PVPIndex", SaveType::INT, kLocalOnly};
inline constexpr SaveKey kPvpPow{"PVPPOW", SaveType::INT, kBackedUp};
inline constexpr SaveKey kPvpSpeed{"PVPSPEED", SaveType::INT, kBackedUp};
inline constexpr SaveKey kPvpStamina{"PVPSTEMINA", SaveType::INT, kBackedUp};
inline constexpr SaveKey kPvpStripe1{"PVPStripe1", SaveType::INT, kBackedUp};
inline constexpr SaveKey kPvpStripe2{"PVPStripe2", SaveType::INT, kBackedUp};
inline constexpr SaveKey kPvpColor{"PVPColor%d%d", SaveType::FLOAT, kBackedUp, {0, 2}, {0, 2}};
inline constexpr SaveKey kPvpHairType{"PVPHairType%d", SaveType::INT, kBackedUp, {0, 10}};
inline constexpr SaveKey kPvpHairColorR{"PVPHairColor_R%d", SaveType::INT, kBackedUp, {0, 10}};
inline constexpr SaveKey kPvpHairColorG{"PVPHairColor_G%d", SaveType::INT, kBackedUp, {0, 10}};
inline constexpr SaveKey kPvpHairColorB{"PVPHairColor_B%d", SaveType::INT, kBackedUp, {0, 10}};
inline constexpr SaveKey kPvpSkinColorB{"PVPSkinColor_B%d", SaveType::FLOAT, kBackedUp, {0, 10}};
inline constexpr SaveKey kPvpWin{"PVPWin", SaveType::INT, kBackedUp};

/// The schema: every key above once, in the order above.
inline constexpr const SaveKey* kSchema[] = {
    &kSound, &kFx, &kEffect,
    &kGold, &kZell, &kCreditedTransactions,
    &kIsStart, &kIsFirst, &kIsContinue, &kIsTitleTuto, &kIsTuto, &kIsReview, &kEventType, &kRetireType,
    &kSelectType, &kHomeButton, &kIsMoreReward, &kMoreRewardTime,
    &kWin, &kLose, &kDate, &kMonthCheck, &kYearEnd, &kTier, &kExMaxTier, &kTierIndex, &kPlayerIndex,
    &kBuyCount, &kBuyCount2,
    &kUnlockLeague, &kSelectLeague, &kIsLeague, &kVictory, &kLeagueResult, &kMatchPrice, &kEnemyType,
    &kEnemyFormation, &kMatchEnemyType, &kMatchEnemyFormation, &kEnemyNum, &kSubLeague, &kBgType,
    &kName, &kTeam, &kPow, &kSpeed, &kStamina, &kFormationType, &kStripe1, &kStripe2, &kMyColor,
    &kSkinColorB, &kHairType, &kHairColorR, &kHairColorG, &kHairColorB, &kGoalCount,
    &k1pType, &k2pType, &k1pFormation, &k2pFormation, &kExHairType, &kExHairColorR, &kExHairColorG,
    &kExHairColorB, &kHair2Type, &kHair2ColorR, &kHair2ColorG, &kHair2ColorB,
    &kPvpCheck, &kPvpName, &kPvpTeam, &kPvpTier, &kPvpFormationType, &kPvpIndex, &kPvpPow, &kPvpSpeed,
    &kPvpStamina, &kPvpStripe1, &kPvpStripe2, &kPvpColor, &kPvpHairType, &kPvpHairColorR,
    &kPvpHairColorG, &kPvpHairColorB, &kPvpSkinColorB, &kPvpWin,
};

/// Every stored name of the schema, patterns expanded over their ranges (first index outer),
/// in the schema's order. Built on first use.
const std::vector<SaveEntry>& allEntries();

} // namespace SaveKeys
