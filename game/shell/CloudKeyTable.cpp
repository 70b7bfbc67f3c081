/*
 * Holds the list of save keys the backup copies, a table of their current saved values, and the
 * done flag. backupKeys expands the upload order into stored names once; KeyDataSetting feeds that
 * list to addKey, which snapshots each value from the saved values, while the restore setters
 * write cloud values straight back into the saved values rather than into the table.
 */
#include "game/shell/CloudKeyTable.h"

#include "engine/foundation/UserDefault.h"
#include "game/shell/SaveKeys.h"

namespace {

using namespace SaveKeys;

// The backup's upload order. A pattern key stands for all its names, in its own order.
constexpr const SaveKey* kUploadOrder[] = {
    &kBuyCount, &kBuyCount2, &kZell, &kDate, &kEffect, &kEnemyFormation, &kEnemyNum, &kEnemyType, &kEventType,
    &kExMaxTier, &kFx, &kFormationType, &kGoalCount, &kGold, &kHairColorB, &kHairColorG, &kHairColorR, &kHairType,
    &kLeagueResult, &kLose, &kMatchEnemyFormation, &kMatchEnemyType, &kMatchPrice, &kMonthCheck, &kMyColor, &kName,
    &kPow, &kPvpCheck, &kPvpColor, &kPvpFormationType, &kPvpHairColorB, &kPvpHairColorG, &kPvpHairColorR,
    &kPvpHairType, &kPvpName, &kPvpPow, &kPvpSpeed, &kPvpStamina, &kPvpSkinColorB, &kPvpStripe1, &kPvpStripe2,
    &kPvpTeam, &kPvpTier, &kPvpWin, &kPlayerIndex, &kRetireType, &kSound, &kSpeed, &kStamina, &kSkinColorB,
    &kStripe1, &kStripe2, &kTeam, &kTier, &kTierIndex, &kUnlockLeague, &kVictory, &kWin, &kYearEnd, &kIsContinue,
    &kIsFirst, &kIsLeague, &kIsStart, &kIsTitleTuto, &kIsTuto, &kIsReview, &kSelectLeague,
};

// The save schema has no double type, so no backup key maps to DOUBLE; INT and any value outside
// the listed cases end at the INT return.
CloudValueType cloudTypeOf(SaveType type) {
    switch (type) {
    case SaveType::BOOL:
        return CloudValueType::BOOL;
    case SaveType::FLOAT:
        return CloudValueType::FLOAT;
    case SaveType::STRING:
        return CloudValueType::STRING;
    case SaveType::INT:
        break;
    }
    return CloudValueType::INT;
}

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

} // namespace

CloudKeyTable* CloudKeyTable::getInstance() {
    // Built on the first call and never deleted, so the pointer stays valid for the whole process.
    static CloudKeyTable* table = new CloudKeyTable();
    return table;
}

const std::vector<CloudKeyName>& CloudKeyTable::backupKeys() {
    // The list is built once on the first call, in kUploadOrder order; a pattern key adds every
    // name allNames yields, each with that key's one type.
    static const std::vector<CloudKeyName> keys = [] {
        std::vector<CloudKeyName> all;
        for (const SaveKey* key : kUploadOrder) {
            for (std::string& name : key->allNames()) all.push_back({std::move(name), cloudTypeOf(key->type)});
        }
        return all;
    }();
    return keys;
}

// Reads the value with the saved-values getter matching the type; a key added twice gets two
// entries.
void CloudKeyTable::addKey(const std::string& key, CloudValueType type) {
    CloudKeyEntry entry;
    entry.type = type;
    entry.key = key;
    switch (type) {
    case CloudValueType::INT:
        entry.intValue = store()->getIntegerForKey(key.c_str());
        break;
    case CloudValueType::FLOAT:
        entry.floatValue = store()->getFloatForKey(key.c_str());
        break;
    case CloudValueType::DOUBLE:
        entry.doubleValue = store()->getDoubleForKey(key.c_str());
        break;
    case CloudValueType::STRING:
        entry.stringValue = store()->getStringForKey(key.c_str());
        break;
    case CloudValueType::BOOL:
        entry.boolValue = store()->getBoolForKey(key.c_str());
        break;
    }
    entries_.push_back(std::move(entry));
}

void CloudKeyTable::clearValues() {
    for (CloudKeyEntry& entry : entries_) {
        // Keys and types stay, so the table can still be walked for a restore after its values are
        // cleared.
        entry.intValue = 0;
        entry.floatValue = 0.0f;
        entry.doubleValue = 0.0;
        entry.boolValue = false;
        entry.stringValue.clear();
    }
}

// The restore setters write to the saved values only; the table's entries keep whatever they held.
void CloudKeyTable::restoreInt(const std::string& key, std::int32_t value) { store()->setIntegerForKey(key.c_str(), value); }
void CloudKeyTable::restoreFloat(const std::string& key, float value) { store()->setFloatForKey(key.c_str(), value); }
void CloudKeyTable::restoreDouble(const std::string& key, double value) { store()->setDoubleForKey(key.c_str(), value); }
void CloudKeyTable::restoreBool(const std::string& key, bool value) { store()->setBoolForKey(key.c_str(), value); }
void CloudKeyTable::restoreString(const std::string& key, const std::string& value) {
    store()->setStringForKey(key.c_str(), value);
}
