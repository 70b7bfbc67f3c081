/*
 * Checks GameDataManager's shop tables, its language-dependent index, font, review text and
 * localized paths, and the stored keys its accessors write and read back. Every test goes through
 * the same getInstance() singleton. The language tests change host::deviceSettings() and put it
 * back when the fixture is destroyed. The key tests run on SaveStoreTest, and reopenStore() gives
 * the store their reads go through. The year-end test watches achievement requests through
 * GameSharing's observer and removes the observer before it ends.
 */
#include "game/shell/GameDataManager.h"

#include "engine/platform/Application.h"
#include "game/shell/GameSharing.h"
#include "host/window/DeviceSettings.h"
#include "tests/game/shell/SaveStoreFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::UserDefault;

// Shorthand for GameDataManager::getInstance(), so every call below reaches the same object.
GameDataManager* data() { return GameDataManager::getInstance(); }

// Pack indices 1 to 4 give data, and 0, 5 and -1 give zero amounts and an empty price text, so
// both ends of the range are covered. Index 4 shares index 3's gold price and price text but has
// different amounts.
TEST(GameDataManagerShop, GivesTheFourColumnsFor1To4AndNothingOutside) {
    struct Row {
        int index;
        int goldAmount;
        int goldPrice;
        int zellAmount;
        const char* priceText;
    };
    // Read a row as index, gold amount, gold price, zell amount, price text. For example, index 2
    // gives 30000 gold for 50 and 80 zell for "$4.99".
    const Row rows[] = {
        {0, 0, 0, 0, ""},          {1, 5000, 10, 15, "$0.99"},    {2, 30000, 50, 80, "$4.99"},
        {3, 70000, 100, 200, "$9.99"}, {4, 50000, 100, 500, "$9.99"}, {5, 0, 0, 0, ""},
        {-1, 0, 0, 0, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(data()->getGoldPackAmount(row.index), row.goldAmount) << row.index;
        EXPECT_EQ(data()->getGoldPackPrice(row.index), row.goldPrice) << row.index;
        EXPECT_EQ(data()->getZellPackAmount(row.index), row.zellAmount) << row.index;
        EXPECT_EQ(data()->getZellPackPriceText(row.index), row.priceText) << row.index;
    }
}

// The copy of the device settings is taken when the fixture is built and written back by the
// destructor, so a language set in one test cannot reach the next test.
class GameDataManagerLanguage : public ::testing::Test {
protected:
    ~GameDataManagerLanguage() override { host::deviceSettings() = saved_; }

    const host::DeviceSettings saved_ = host::deviceSettings();
};

// The language changes between calls on the one singleton and each result follows it, so nothing
// is kept from an earlier call. Korean gives index 0 and png_kor paths, Japanese gives index 1 and
// png_jpn paths, and any other language (here fr_FR) gives index 2, the English review text and
// the unprefixed path.
TEST_F(GameDataManagerLanguage, IndexFontReviewTextAndPicturesFollowTheDeviceOnEveryCall) {
    // The Korean font is also expected for index 2, as the fr_FR case shows.
    const std::string koreanFont = "fonts/08SeoulNamsanEB.ttf";
    struct Case {
        const char* preferred;
        int index;
        std::string font;
        std::string review;
        const char* picture;
    };
    const Case cases[] = {
        {"ko_KR.UTF-8", 0, koreanFont,
         "게임을 재밌게 즐기고 계시다면 리뷰를 남겨주세요.\n추가되었으면 하는 컨텐츠를 적어주시면\n"
         "업데이트시 참고하겠습니다.",
         "png_kor/ui/b_buy.png"},
        {"ja", 1, "fonts/Spoqa Han Sans JP Bold_subset.ttf",
         "ゲームを楽しくしていたら\nレビューを残してください。\n追加を希望するコンテンツを 書いていただければ "
         "\nアップデートの時、参考にします。",
         "png_jpn/ui/b_buy.png"},
        {"fr_FR", 2, koreanFont,
         "If you love the game,\nplease take a moment to rate it!\nIt would be a great boost to keep the updates.",
         "ui/b_buy.png"},
    };
    // An Application instance must exist for the preferred language to be used. The next test
    // shows what happens without one.
    engine::Application application;
    for (const Case& c : cases) {
        host::deviceSettings().preferredLanguage = c.preferred;
        EXPECT_EQ(data()->getLanguageIndex(), c.index) << c.preferred;
        EXPECT_EQ(data()->getFontFile(), c.font) << c.preferred;
        EXPECT_EQ(data()->getReviewText(), c.review) << c.preferred;
        EXPECT_EQ(data()->getLocalizedPath("ui/b_buy.png"), c.picture) << c.preferred;
    }
}

// Without an Application, "ja" is ignored: the index is 2 and the picture path keeps no language
// prefix.
TEST_F(GameDataManagerLanguage, WithoutAnApplicationTheDeviceCountsAsEnglish) {
    host::deviceSettings().preferredLanguage = "ja";
    ASSERT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_EQ(data()->getLanguageIndex(), 2);
    EXPECT_EQ(data()->getLocalizedPath("ui/b_buy.png"), "ui/b_buy.png");
}

using GameDataManagerKeys = SaveStoreTest;

// Each family writes the values 12, 34, 56 and 78 under four integer keys. The own slot and the
// exhibition slot print them to stdout as one line, while the PVP slot prints nothing.
TEST_F(GameDataManagerKeys, HairAccessorsWriteTheirFourKeysAndReadAnyOtherPartAsBlue) {
    struct Family {
        const char* label;
        std::function<void(int, int, int, int)> set;
        std::function<int(int)> get;
        std::vector<std::string> keys; // type, red, green, blue
        const char* logLine;
    };
    const Family families[] = {
        {"own", [](int t, int r, int g, int b) { data()->setHair(3, t, r, g, b); },
         [](int part) { return data()->getHair(3, part); },
         {"HairType3", "HairColor_R3", "HairColor_G3", "HairColor_B3"}, "12, 34, 56, 78\n"},
        {"exhibition", [](int t, int r, int g, int b) { data()->setExHair(2, 1, t, r, g, b); },
         [](int part) { return data()->getExHair(2, 1, part); },
         {"ExHair2Type1", "ExHair2Color_R1", "ExHair2Color_G1", "ExHair2Color_B1"}, "12, 34, 56, 78\n"},
        {"pvp", [](int t, int r, int g, int b) { data()->setPvpHair(10, t, r, g, b); },
         [](int part) { return data()->getPvpHair(10, part); },
         {"PVPHairType10", "PVPHairColor_R10", "PVPHairColor_G10", "PVPHairColor_B10"}, ""},
    };
    const int values[] = {12, 34, 56, 78};
    for (const Family& family : families) {
        testing::internal::CaptureStdout();
        family.set(values[0], values[1], values[2], values[3]);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), family.logLine) << family.label;

        // The values are checked through the store that reopenStore() returns, not only through
        // the getters.
        UserDefault* store = reopenStore();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(store->getIntegerForKey(family.keys[i].c_str()), values[i]) << family.keys[i];
        // Parts 1, 2 and 3 are type, red and green; everything else is blue.
        const int parts[][2] = {{1, 12}, {2, 34}, {3, 56}, {4, 78}, {7, 78}, {0, 78}, {-1, 78}};
        // Parts 0, -1 and 7 all give 78, the blue value. Any part other than 1, 2 or 3 falls
        // through to blue.
        for (const auto& part : parts) EXPECT_EQ(family.get(part[0]), part[1]) << family.label << " part " << part[0];
    }
}

TEST_F(GameDataManagerKeys, TypedAccessorsReadAndWriteTheirOwnKeys) {
    // Each setter's value is found under its key, and the getter reads it back from there (on a
    // fresh store a getter on any other key would read 0 or false).
    struct IntAccessor {
        // Member pointers let one loop pair each setter with its getter and its key.
        void (GameDataManager::*set)(int);
        int (GameDataManager::*get)() const;
        const char* key;
    };
    const IntAccessor ints[] = {
        {&GameDataManager::setGold, &GameDataManager::getGold, "Gold"},
        {&GameDataManager::setZell, &GameDataManager::getZell, "Zell"},
        {&GameDataManager::setExMaxTier, &GameDataManager::getExMaxTier, "ExMAXTier"},
        {&GameDataManager::setHomeButton, &GameDataManager::getHomeButton, "HomeButton"},
    };
    struct BoolAccessor {
        void (GameDataManager::*set)(bool);
        bool (GameDataManager::*is)() const;
        const char* key;
    };
    const BoolAccessor bools[] = {
        {&GameDataManager::setSoundOn, &GameDataManager::isSoundOn, "SOUND"},
        {&GameDataManager::setFxOn, &GameDataManager::isFxOn, "FX"},
        {&GameDataManager::setEffectOn, &GameDataManager::isEffectOn, "EFFECT"},
    };
    // The pre-increment gives the keys 1201 to 1204, all different. A getter that read a
    // neighbouring key would then fail its check.
    int value = 1200;
    for (const IntAccessor& accessor : ints) {
        (data()->*accessor.set)(++value);
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(accessor.key), value) << accessor.key;
        EXPECT_EQ((data()->*accessor.get)(), value) << accessor.key;
    }
    // The flags are set to true, because on a fresh store a getter that read the wrong key would
    // give false.
    for (const BoolAccessor& accessor : bools) {
        (data()->*accessor.set)(true);
        EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(accessor.key)) << accessor.key;
        EXPECT_TRUE((data()->*accessor.is)()) << accessor.key;
    }

    // Indexed keys add the index to the name, so goal slot 10 is stored as "GoalCount10".
    data()->setGoalCount(10, 99);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("GoalCount10"), 99);
    EXPECT_EQ(data()->getGoalCount(10), 99);
    // 140.75 can be held exactly in a float, so comparing with EXPECT_EQ is exact.
    data()->setPvpSkinColor(10, 140.75f);
    EXPECT_EQ(UserDefault::getInstance()->getFloatForKey("PVPSkinColor_B10"), 140.75f);
    EXPECT_EQ(data()->getPvpSkinColor(10), 140.75f);
}

TEST_F(GameDataManagerKeys, SkinColorIsStoredAsAFloatAndLogged) {
    // The setter prints the value with six decimals, so 137.5 appears as "137.500000".
    testing::internal::CaptureStdout();
    data()->setSkinColor(4, 137.5f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "137.500000\n");
    EXPECT_EQ(reopenStore()->getFloatForKey("SkinColor_B4"), 137.5f);
    EXPECT_EQ(data()->getSkinColor(4), 137.5f);
}

// The observer records getYearEnd() at the moment each achievement is requested. A recorded value
// equal to the new season count therefore proves the value was stored before the request.
TEST_F(GameDataManagerKeys, SetYearEndStoresFirstThenAsksForTheSeasonsAchievement) {
    struct Call {
        int achievement;
        int storedYearEnd;
        bool operator==(const Call& other) const {
            return achievement == other.achievement && storedYearEnd == other.storedYearEnd;
        }
    };
    std::vector<Call> calls;
    GameSharing::setAchievementObserver(
        [&calls](int index) { calls.push_back({index, data()->getYearEnd()}); });

    struct Case {
        int seasons;
        std::vector<Call> expected;
    };
    // A season count of 1 asks for achievement 0, 3 asks for 1 and 10 asks for 2, while 2, 0 and
    // 11 ask for nothing. Setting 3 a second time asks again, so a repeated count is not skipped.
    const Case cases[] = {
        {1, {{0, 1}}}, {2, {}}, {3, {{1, 3}}}, {10, {{2, 10}}}, {3, {{1, 3}}}, {0, {}}, {11, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        data()->setYearEnd(c.seasons);
        EXPECT_EQ(data()->getYearEnd(), c.seasons);
        EXPECT_TRUE(calls == c.expected) << "YearEnd " << c.seasons << ": " << calls.size() << " calls";
    }
    GameSharing::setAchievementObserver(nullptr);
}

} // namespace
