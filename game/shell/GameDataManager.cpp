/*
 * A singleton that wraps UserDefault for the game's saved values, together with fixed tables for
 * shop packs, the language's font, review text and picture folders. Each getter and setter goes
 * straight to the store under a key from SaveKeys; per-player keys get their names from name()
 * with the player, or the side and player. Nothing is cached here. setYearEnd also unlocks the
 * seasons achievements through GameSharing.
 */
#include "game/shell/GameDataManager.h"

#include "engine/foundation/Log.h"
#include "engine/foundation/UserDefault.h"
#include "engine/platform/Application.h"
#include "game/shell/GameSharing.h"
#include "game/shell/SaveKeys.h"

namespace {

// One row per shop index; amounts and prices are read only through shopRow.
struct ShopRow {
    int goldPackAmount;
    int goldPackPrice; // in the premium currency
    int zellPackAmount;
    const char* zellPackPriceText;
};
// Rows for indexes 1..4. The shop shows 1..3; the store sells 1..3.
constexpr ShopRow kShopRows[] = {
    {5000, 10, 15, "$0.99"},
    {30000, 50, 80, "$4.99"},
    {70000, 100, 200, "$9.99"},
    {50000, 100, 500, "$9.99"},
};
// Four, from the array's size.
constexpr int kShopRowCount = static_cast<int>(sizeof kShopRows / sizeof kShopRows[0]);

// One-based: index 1 reads kShopRows[0], while 0 or 5 give null, so the getters return 0 or "".
const ShopRow* shopRow(int index) { return index >= 1 && index <= kShopRowCount ? &kShopRows[index - 1] : nullptr; }

constexpr const char* kJapaneseFont = "fonts/Spoqa Han Sans JP Bold_subset.ttf";
constexpr const char* kDefaultFont = "fonts/08SeoulNamsanEB.ttf";

constexpr const char* kReviewTextKorean =
    "게임을 재밌게 즐기고 계시다면 리뷰를 남겨주세요.\n추가되었으면 하는 컨텐츠를 적어주시면\n업데이트시 참고하겠습니다.";
constexpr const char* kReviewTextJapanese = "ゲームを楽しくしていたら\nレビューを残してください。\n追加を希望するコンテンツを "
                                            "書いていただければ \nアップデートの時、参考にします。";
constexpr const char* kReviewTextOther =
    "If you love the game,\nplease take a moment to rate it!\nIt would be a great boost to keep the updates.";

// Folders of the localised pictures, by language index.
constexpr const char* kLocalizedFolders[] = {"png_kor/", "png_jpn/", ""};

// The seasons achievements: writing "YearEnd" as `seasons` unlocks `achievement`.
struct SeasonsAchievement {
    int seasons;
    int achievement;
};
// Only exact matches unlock: writing 3 unlocks achievement 1 alone, and writing 2 unlocks nothing.
constexpr SeasonsAchievement kSeasonsAchievements[] = {{1, 0}, {3, 1}, {10, 2}};

// The four keys of one team's hair, in the order a setter writes them.
struct HairKeys {
    // References to the SaveKeys constants themselves.
    const SaveKey& type;
    const SaveKey& red;
    const SaveKey& green;
    const SaveKey& blue;

    // Any part other than type, red or green maps to the blue key.
    const SaveKey& forPart(int part) const {
        switch (part) {
        case kHairPartType:
            return type;
        case kHairPartRed:
            return red;
        case kHairPartGreen:
            return green;
        default:
            return blue;
        }
    }
};
// Three families: the own team by player, the ex team by side and player, and pvp by player.
constexpr HairKeys kOwnHair{SaveKeys::kHairType, SaveKeys::kHairColorR, SaveKeys::kHairColorG, SaveKeys::kHairColorB};
constexpr HairKeys kExHair{SaveKeys::kExHairType, SaveKeys::kExHairColorR, SaveKeys::kExHairColorG,
                           SaveKeys::kExHairColorB};
constexpr HairKeys kPvpHair{SaveKeys::kPvpHairType, SaveKeys::kPvpHairColorR, SaveKeys::kPvpHairColorG,
                            SaveKeys::kPvpHairColorB};

// Each call fetches the shared store.
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Takes a std::string because per-player names are built at run time.
int readInt(const std::string& key) { return store()->getIntegerForKey(key.c_str()); }
void writeInt(const std::string& key, int value) { store()->setIntegerForKey(key.c_str(), value); }

// `nameOf` turns a key of the family into the stored name for the figure in question.
template <typename NameOf>
void writeHair(const HairKeys& keys, NameOf nameOf, int type, int red, int green, int blue) {
    writeInt(nameOf(keys.type), type);
    writeInt(nameOf(keys.red), red);
    writeInt(nameOf(keys.green), green);
    writeInt(nameOf(keys.blue), blue);
}

void logHair(int type, int red, int green, int blue) { engine::log("%d, %d, %d, %d", type, red, green, blue); }

} // namespace

GameDataManager* GameDataManager::getInstance() {
    // Made on first call and never deleted, so it lasts for the whole program.
    static GameDataManager* instance = new GameDataManager();
    return instance;
}

int GameDataManager::getGoldPackAmount(int index) const {
    const ShopRow* row = shopRow(index);
    return row ? row->goldPackAmount : 0;
}

int GameDataManager::getGoldPackPrice(int index) const {
    const ShopRow* row = shopRow(index);
    return row ? row->goldPackPrice : 0;
}

int GameDataManager::getZellPackAmount(int index) const {
    const ShopRow* row = shopRow(index);
    return row ? row->zellPackAmount : 0;
}

std::string GameDataManager::getZellPackPriceText(int index) const {
    const ShopRow* row = shopRow(index);
    return row ? row->zellPackPriceText : "";
}

int GameDataManager::getLanguageIndex() const {
    engine::Application* application = engine::Application::getInstance();
    // With no application, the language counts as "other".
    if (application == nullptr) return kLanguageOther;
    switch (application->getCurrentLanguage()) {
    case engine::LanguageType::KOREAN:
        return kLanguageKorean;
    case engine::LanguageType::JAPANESE:
        return kLanguageJapanese;
    default:
        return kLanguageOther;
    }
}

std::string GameDataManager::getFontFile() const {
    // Only Japanese gets its own font.
    return getLanguageIndex() == kLanguageJapanese ? kJapaneseFont : kDefaultFont;
}

std::string GameDataManager::getReviewText() const {
    switch (getLanguageIndex()) {
    case kLanguageKorean:
        return kReviewTextKorean;
    case kLanguageJapanese:
        return kReviewTextJapanese;
    default:
        return kReviewTextOther;
    }
}

std::string GameDataManager::getLocalizedPath(const std::string& picture) const {
    // The language index selects the folder directly, so every language constant must stay within
    // the table's three entries.
    return kLocalizedFolders[getLanguageIndex()] + picture;
}

int GameDataManager::getGold() const { return store()->getIntegerForKey(SaveKeys::kGold.name()); }
void GameDataManager::setGold(int gold) { store()->setIntegerForKey(SaveKeys::kGold.name(), gold); }
int GameDataManager::getZell() const { return store()->getIntegerForKey(SaveKeys::kZell.name()); }
void GameDataManager::setZell(int zell) { store()->setIntegerForKey(SaveKeys::kZell.name(), zell); }
bool GameDataManager::isSoundOn() const { return store()->getBoolForKey(SaveKeys::kSound.name()); }
void GameDataManager::setSoundOn(bool on) { store()->setBoolForKey(SaveKeys::kSound.name(), on); }
bool GameDataManager::isFxOn() const { return store()->getBoolForKey(SaveKeys::kFx.name()); }
void GameDataManager::setFxOn(bool on) { store()->setBoolForKey(SaveKeys::kFx.name(), on); }
bool GameDataManager::isEffectOn() const { return store()->getBoolForKey(SaveKeys::kEffect.name()); }
void GameDataManager::setEffectOn(bool on) { store()->setBoolForKey(SaveKeys::kEffect.name(), on); }

int GameDataManager::getYearEnd() const { return store()->getIntegerForKey(SaveKeys::kYearEnd.name()); }

// The value is stored first, then any matching achievement is unlocked.
void GameDataManager::setYearEnd(int seasons) {
    store()->setIntegerForKey(SaveKeys::kYearEnd.name(), seasons);
    for (const SeasonsAchievement& entry : kSeasonsAchievements) {
        if (entry.seasons == seasons) GameSharing::unlockAchievement(entry.achievement);
    }
}

void GameDataManager::setHair(int player, int type, int red, int green, int blue) {
    // The lambda binds the player so that writeHair can turn each of the four keys into its stored
    // name.
    writeHair(kOwnHair, [player](const SaveKey& key) { return key.name(player); }, type, red, green, blue);
    logHair(type, red, green, blue);
}

int GameDataManager::getHair(int player, int part) const { return readInt(kOwnHair.forPart(part).name(player)); }

void GameDataManager::setExHair(int side, int player, int type, int red, int green, int blue) {
    // Ex keys need both the side and the player to form a name.
    writeHair(kExHair, [side, player](const SaveKey& key) { return key.name(side, player); }, type, red, green, blue);
    logHair(type, red, green, blue);
}

int GameDataManager::getExHair(int side, int player, int part) const {
    return readInt(kExHair.forPart(part).name(side, player));
}

void GameDataManager::setPvpHair(int player, int type, int red, int green, int blue) {
    // Unlike the other two hair setters, this one does not log.
    writeHair(kPvpHair, [player](const SaveKey& key) { return key.name(player); }, type, red, green, blue);
}

int GameDataManager::getPvpHair(int player, int part) const { return readInt(kPvpHair.forPart(part).name(player)); }

void GameDataManager::setSkinColor(int player, float value) {
    // One float per player, stored under the skin colour key.
    store()->setFloatForKey(SaveKeys::kSkinColorB.name(player).c_str(), value);
    engine::log("%f", value);
}

float GameDataManager::getSkinColor(int player) const {
    return store()->getFloatForKey(SaveKeys::kSkinColorB.name(player).c_str());
}

void GameDataManager::setPvpSkinColor(int player, float value) {
    store()->setFloatForKey(SaveKeys::kPvpSkinColorB.name(player).c_str(), value);
}

float GameDataManager::getPvpSkinColor(int player) const {
    return store()->getFloatForKey(SaveKeys::kPvpSkinColorB.name(player).c_str());
}

// Goal counts are kept per player, under names built from the player index.
void GameDataManager::setGoalCount(int player, int goals) { writeInt(SaveKeys::kGoalCount.name(player), goals); }
int GameDataManager::getGoalCount(int player) const { return readInt(SaveKeys::kGoalCount.name(player)); }
void GameDataManager::setExMaxTier(int tier) { store()->setIntegerForKey(SaveKeys::kExMaxTier.name(), tier); }
int GameDataManager::getExMaxTier() const { return store()->getIntegerForKey(SaveKeys::kExMaxTier.name()); }
void GameDataManager::setHomeButton(int value) { store()->setIntegerForKey(SaveKeys::kHomeButton.name(), value); }
int GameDataManager::getHomeButton() const { return store()->getIntegerForKey(SaveKeys::kHomeButton.name()); }
