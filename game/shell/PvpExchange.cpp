/*
 * Provides the exchange's lazily created singleton and reads the saved PVP team into ownTeam and
 * ownUniform. The integer stats and stripe flags come straight from UserDefault keys, and the skin
 * comes from the game data's slider value. The colours are stored as fractions and become channels
 * by scaling by 255 and truncating.
 */
#include "game/shell/PvpExchange.h"

#include "engine/foundation/UserDefault.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaveKeys.h"

namespace {

constexpr float kChannelScale = 255.0f;
constexpr int kShirtPart = 1;
constexpr int kTrunksPart = 2;

// A colour fraction of the PVP team as a channel 0..255.
int32_t pvpColourChannel(engine::UserDefault* store, int part, int channel) {
    // A fraction of 0.5 gives 127.5, truncated to 127; 1.2 gives 306, clamped to 255; NaN gives 0.
    return pvpChannelFromFloat(store->getFloatForKey(SaveKeys::kPvpColor.name(part, channel).c_str()) * kChannelScale);
}

} // namespace

PvpExchange* PvpExchange::getInstance() {
    // Created on the first call and never deleted, so the returned pointer stays valid for the
    // rest of the program.
    static PvpExchange* instance = new PvpExchange();
    return instance;
}

void PvpExchange::readOwnFields() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    PvpTeamFields team;
    team.wins = store->getIntegerForKey(SaveKeys::kPvpWin.name());
    team.power = store->getIntegerForKey(SaveKeys::kPvpPow.name());
    team.speed = store->getIntegerForKey(SaveKeys::kPvpSpeed.name());
    team.stamina = store->getIntegerForKey(SaveKeys::kPvpStamina.name());
    team.skin = pvpChannelFromFloat(GameDataManager::getInstance()->getPvpSkinColor(0));
    team.shirtStripes = store->getIntegerForKey(SaveKeys::kPvpStripe1.name());
    team.trunksStripes = store->getIntegerForKey(SaveKeys::kPvpStripe2.name());
    // Clamping here lets the packed code and the screens see the same values; a stored speed of 0,
    // for example, becomes 1. The uniform needs no separate clamp, since each channel already lies
    // in 0..255.
    ownTeam = clampPvpTeamFields(team);

    ownUniform.shirtRed = pvpColourChannel(store, kShirtPart, 0);
    ownUniform.shirtGreen = pvpColourChannel(store, kShirtPart, 1);
    ownUniform.shirtBlue = pvpColourChannel(store, kShirtPart, 2);
    ownUniform.trunksRed = pvpColourChannel(store, kTrunksPart, 0);
    ownUniform.trunksGreen = pvpColourChannel(store, kTrunksPart, 1);
    ownUniform.trunksBlue = pvpColourChannel(store, kTrunksPart, 2);
}
