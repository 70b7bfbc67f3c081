/*
 * Opens the match scene, first rewriting the saved settings when they describe a league match with
 * no campaign team. The check reads SelectType and the three stat keys from the shared UserDefault
 * store; only when all three stats are 0 is the league mode swapped for a 1P vs CPU preset of
 * fixed teams, formations and featured-figure hair. The writes come before GameScene::createScene,
 * so the scene reads the preset values. They stay in the store, so a later call sees
 * VERSUS_COMPUTER and leaves the values alone.
 */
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

/// The hair of each side's three featured figures, which a 1P vs CPU match reads from the saved
/// values: a type within 1..70 and a colour.
struct PresetHair {
    int type;
    int red;
    int green;
    int blue;
};
constexpr int kFeaturedFigures = 3;
// Row side - 1, column figure; each type lies within 1..70 and each colour channel within 0..255.
constexpr PresetHair kPresetHair[2][kFeaturedFigures] = {
    {{7, 60, 40, 20}, {23, 230, 190, 90}, {41, 30, 30, 36}},
    {{12, 200, 60, 30}, {35, 90, 60, 40}, {58, 240, 220, 160}},
};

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
        for (int side = 1; side <= 2; ++side) {
            for (int figure = 0; figure < kFeaturedFigures; ++figure) {
                const PresetHair& hair = kPresetHair[side - 1][figure];
                // Key names are built from the side (1 or 2) and the figure (0..2), one key per
                // hair value.
                store->setIntegerForKey(SaveKeys::kExHairType.name(side, figure).c_str(), hair.type);
                store->setIntegerForKey(SaveKeys::kExHairColorR.name(side, figure).c_str(), hair.red);
                store->setIntegerForKey(SaveKeys::kExHairColorG.name(side, figure).c_str(), hair.green);
                store->setIntegerForKey(SaveKeys::kExHairColorB.name(side, figure).c_str(), hair.blue);
            }
        }
    }
    return GameScene::createScene();
}
