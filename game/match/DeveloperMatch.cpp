#include "game/match/DeveloperMatch.h"

#include "engine/foundation/Log.h"
#include "engine/foundation/UserDefault.h"
#include "game/match/GameScene.h"
#include "game/shell/SaveKeys.h"

namespace {

constexpr int kPresetTeam1 = 0;
constexpr int kPresetTeam2 = 8;
constexpr int kPresetFormation1 = 0;
constexpr int kPresetFormation2 = 1;

} // namespace

engine::Scene* createDeveloperMatch() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const auto saved = [store](const SaveKey& key) { return store->getIntegerForKey(key.name()); };
    const bool league = saved(SaveKeys::kSelectType) == static_cast<int>(MatchMode::LEAGUE);
    const bool campaignTeamWritten =
        saved(SaveKeys::kPow) != 0 || saved(SaveKeys::kSpeed) != 0 || saved(SaveKeys::kStamina) != 0;
    if (league && !campaignTeamWritten) {
        engine::log("Match: no campaign team saved; playing 1P vs CPU, team %d against team %d", kPresetTeam1,
                    kPresetTeam2);
        store->setIntegerForKey(SaveKeys::kSelectType.name(), static_cast<int>(MatchMode::VERSUS_COMPUTER));
        store->setIntegerForKey(SaveKeys::k1pType.name(), kPresetTeam1);
        store->setIntegerForKey(SaveKeys::k2pType.name(), kPresetTeam2);
        store->setIntegerForKey(SaveKeys::k1pFormation.name(), kPresetFormation1);
        store->setIntegerForKey(SaveKeys::k2pFormation.name(), kPresetFormation2);
    }
    return GameScene::createScene();
}
