// A whole career as a player's mouse plays it, in each language and from a fresh, a truncated
// and a garbage save: the script's window events replayed through the host in this process,
// stopping at its marked frames to look at the frame and at the values saved there.
#include "tests/e2e/CareerRun.h"

#include "engine/foundation/UserDefault.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformFolders.h"
#include "game/shell/SaveKeys.h"
#include "host/services/StoreSettings.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using careertest::Checkpoint;

// The share of a frame that must change from one checkpoint to the next: another screen, or a
// pop-up over most of it.
constexpr double kOtherScreenShare = 0.08;
// Where the hub shows its figures, in window pixels: the card's speed and stamina, the gold
// prices of the three trainings and their premium prices; and the share of a region that changes
// when its figures change.
constexpr careertest::Region kCardStats{45, 262, 120, 38};
constexpr careertest::Region kGoldPrices{212, 205, 416, 28};
constexpr careertest::Region kPremiumPrices{212, 290, 416, 28};
constexpr double kFiguresChanged = 0.01;
// The prize the ceremony of a won final pays.
constexpr int kCeremonyPrize = 300;

// The achievement of the first league's final won, by its index in the game's identifiers.
constexpr int kLeagueWonAchievement = 3;

/// The identifier the game reports for an achievement index, from its generated resource.
std::string achievementIdentifier(int index) {
    const engine::ValueMap ids =
        engine::FileUtils::getInstance()->getValueMapFromFile(engine::resourceFolder() + "/ios_ids.plist");
    const auto found = ids.find("Achievements");
    if (found == ids.end() || found->second.asValueVector().size() <= static_cast<std::size_t>(index)) return "?";
    return found->second.asValueVector()[index].asString();
}

enum class StartSave { FRESH, TRUNCATED, GARBAGE };

struct CareerCase {
    const char* language;
    StartSave save;
};

std::string caseName(const ::testing::TestParamInfo<CareerCase>& info) {
    static const char* const kSaves[] = {"Fresh", "TruncatedSave", "GarbageSave"};
    return std::string(info.param.language) + kSaves[static_cast<int>(info.param.save)];
}

class CareerTest : public ::testing::TestWithParam<CareerCase> {
protected:
    void SetUp() override {
        const std::string save = data.path() + "/UserDefaults.plist";
        if (GetParam().save == StartSave::TRUNCATED) {
            std::ofstream(save) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                                   "\t<key>Gold</key>\n\t<integer>99";
        } else if (GetParam().save == StartSave::GARBAGE) {
            std::ofstream(save) << std::string("\x89\x01garbage\xff\xfe not a save at all", 30);
        }
        frameFolder = std::string(TURNKICK_TEST_HOME) + "/frames/career/" + caseName({GetParam(), 0});
        std::filesystem::remove_all(frameFolder);
    }

    int saved(const SaveKey& key) const { return careertest::savedValue(data.path(), key.name()).asInt(); }
    bool savedBool(const SaveKey& key) const { return careertest::savedValue(data.path(), key.name()).asBool(); }
    int inMemory(const SaveKey& key) const { return engine::UserDefault::getInstance()->getIntegerForKey(key.name()); }

    /// What the checkpoint must show, by its name in the script.
    void check(const Checkpoint& checkpoint) {
        const std::string& name = checkpoint.name;
        if (name == "pick") {
            EXPECT_TRUE(savedBool(SaveKeys::kIsContinue));
            EXPECT_EQ(saved(SaveKeys::kPlayerIndex), 0) << "the first free team";
            EXPECT_EQ(saved(SaveKeys::kTier), 1);
            picked = {saved(SaveKeys::kPow), saved(SaveKeys::kSpeed), saved(SaveKeys::kStamina)};
            EXPECT_EQ(picked, (std::array<int, 3>{115, 77, 57}));
        } else if (name == "trained") {
            // The hub keeps its figures until it is left; it shows them: the card's stats and
            // the trainings' doubled gold prices and raised premium prices.
            const careertest::Frame pickFrame = careertest::readFrame(frameFolder + "/pick.png");
            const careertest::Frame trainedFrame = careertest::readFrame(frameFolder + "/trained.png");
            for (const careertest::Region& figures : {kCardStats, kGoldPrices, kPremiumPrices}) {
                EXPECT_GT(careertest::differingShare(pickFrame, trainedFrame, figures), kFiguresChanged)
                    << "region at " << figures.x << "," << figures.y;
            }
        } else if (name == "leagues") {
            // Power training (+3 power, -1 speed, -1 stamina), then special power training (+1),
            // saved as the hub is left.
            const std::array<int, 3> trained = {saved(SaveKeys::kPow), saved(SaveKeys::kSpeed),
                                                saved(SaveKeys::kStamina)};
            EXPECT_EQ(trained, (std::array<int, 3>{picked[0] + 4, picked[1] - 1, picked[2] - 1}));
            for (const SaveKey* key : {&SaveKeys::kBuyCount, &SaveKeys::kBuyCount2}) {
                EXPECT_EQ(inMemory(*key), 1) << key->name();
                EXPECT_EQ(saved(*key), 1) << key->name() << " on the disk";
            }
        } else if (name == "formation") {
            EXPECT_EQ(saved(SaveKeys::kSelectLeague), 0);
            EXPECT_TRUE(savedBool(SaveKeys::kIsLeague));
            const int enemy = saved(SaveKeys::kEnemyType);
            EXPECT_TRUE(enemy == 6 || enemy == 7) << "EnemyType " << enemy;
            EXPECT_EQ(saved(SaveKeys::kMatchPrice), 140);
        } else if (name == "ceremony") {
            EXPECT_EQ(saved(SaveKeys::kLeagueResult), 1);
            goldAtCeremony = saved(SaveKeys::kGold);
        } else if (name == "hub") {
            EXPECT_EQ(saved(SaveKeys::kLeagueResult), 1);
            EXPECT_EQ(saved(SaveKeys::kGold), goldAtCeremony + kCeremonyPrize);
            const std::string gameCenter = careertest::fileContents(data.path() + "/GameCenter.txt");
            EXPECT_NE(gameCenter.find(achievementIdentifier(kLeagueWonAchievement)), std::string::npos)
                << "achievement " << kLeagueWonAchievement << " recorded";
        }
        const careertest::Frame frame = careertest::readFrame(frameFolder + "/" + name + ".png");
        ASSERT_TRUE(careertest::isWholeWindow(frame)) << "no frame";
        EXPECT_GT(careertest::differingShare(frame, previousFrame), kOtherScreenShare)
            << "the same screen as the checkpoint before";
        previousFrame = frame;
    }

    testsupport::TempDir data;
    testsupport::ScopedEnv dataFolder{"TURNKICK_DATA_DIR", data.path()};
    testsupport::TempDir caches;
    testsupport::ScopedEnv cacheFolder{"TURNKICK_CACHE_DIR", caches.path()};
    testsupport::ScopedEnv approvedPayments{host::kStoreSettingVariable, std::string("approve")};
    std::string frameFolder;
    std::array<int, 3> picked{};  // power, speed and stamina of the picked team
    int goldAtCeremony = 0;
    careertest::Frame previousFrame;
};

TEST_P(CareerTest, CompletesAndEachCheckpointShowsItsScreenAndValues) {
    std::vector<std::string> reached;
    std::string error;
    const bool ran = careertest::playCareerInProcess(
        GetParam().language, frameFolder,
        [&](const Checkpoint& checkpoint) {
            reached.push_back(checkpoint.name);
            SCOPED_TRACE("checkpoint " + checkpoint.name + " at frame " + std::to_string(checkpoint.frame));
            check(checkpoint);
        },
        error);
    EXPECT_TRUE(ran) << error << " (last checkpoint reached: " << (reached.empty() ? "none" : reached.back())
                     << ")";
    EXPECT_EQ(reached.size(), careertest::checkpointsOf(careertest::careerScript()).size());
    if (GetParam().save != StartSave::FRESH) {
        EXPECT_TRUE(std::filesystem::exists(data.path() + "/UserDefaults.plist.broken"))
            << "the broken save is kept aside";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CareerTest,
                         ::testing::Values(CareerCase{"ko", StartSave::FRESH}, CareerCase{"ja", StartSave::FRESH},
                                           CareerCase{"en", StartSave::FRESH},
                                           CareerCase{"en", StartSave::TRUNCATED},
                                           CareerCase{"en", StartSave::GARBAGE}),
                         caseName);

} // namespace
