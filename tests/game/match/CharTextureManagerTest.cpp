// The character texture cache: 216 textures of its own, loaded once each in a fixed order, a
// failing file that still gives a texture, and a texture that outlives the cache in a sprite.

#include "game/match/CharTextureManager.h"

#include "engine/foundation/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformFolders.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// One character texture, named by its sheet, its pose and its picture number, which counts from 1.
struct Picture {
    CharSheet sheet;
    CharPose pose;
    int number;
};

/// Every picture of every sheet and pose.
std::vector<Picture> allPictures() {
    std::vector<Picture> pictures;
    for (int sheet = 0; sheet < kCharSheetCount; ++sheet) {
        for (int pose = 0; pose < kCharPoseCount; ++pose) {
            const auto s = static_cast<CharSheet>(sheet);
            const auto p = static_cast<CharPose>(pose);
            // Numbers run from 1 to pictureCount inclusive, sheet by sheet and pose by pose; this
            // is only the order of the list, not the order in which the manager loads.
            for (int n = 1; n <= CharTextureManager::pictureCount(s, p); ++n) {
                pictures.push_back({s, p, n});
            }
        }
    }
    return pictures;
}

// Each test gets a new manager: SetUp drops any instance an earlier test left behind, and TearDown
// drops it again and clears the file-name redirection the failing-file test installs, so neither
// loaded textures nor redirects carry over.
class CharTextureManagerTest : public spritetest::SpriteGLTest {
protected:
    void SetUp() override {
        SpriteGLTest::SetUp();
        CharTextureManager::destroyInstance();
    }
    void TearDown() override {
        CharTextureManager::destroyInstance();
        engine::FileUtils::getInstance()->setFilenameLookupDictionary(engine::ValueMap());
        SpriteGLTest::TearDown();
    }

    // Asks the manager for every picture in allPictures order; comparing two of these vectors
    // compares texture pointers picture by picture.
    static std::vector<engine::Texture2D*> textures() {
        std::vector<engine::Texture2D*> found;
        for (const Picture& p : allPictures()) {
            found.push_back(CharTextureManager::getInstance()->getTexture(p.sheet, p.pose, p.number));
        }
        return found;
    }
};

// Needs no drawing, so it runs without the sprite fixture.
TEST(CharTexturePictures, The216NamesAreAllInTheGeneratedResources) {
    // The generator's list of what it wrote, in the folder the game reads its resources from.
    const std::string folder = engine::resourceFolder();
    std::ifstream manifest(folder + "manifest.txt");
    ASSERT_TRUE(manifest) << "no manifest in " << folder;
    std::set<std::string> generated;
    // Each manifest line is taken as one generated file name.
    for (std::string line; std::getline(manifest, line);) {
        generated.insert(line);
    }
    const std::vector<Picture> pictures = allPictures();
    // The per-pose counts must add up to the manager's own total of 216.
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(CharTextureManager::kTextureCount));
    std::set<std::string> names;
    for (const Picture& p : pictures) {
        const std::string name = CharTextureManager::fileName(p.sheet, p.pose, p.number);
        names.insert(name);
        EXPECT_EQ(generated.count(name), 1u) << name;
    }
    // Two pictures with one name would leave the set smaller than the list.
    EXPECT_EQ(names.size(), pictures.size()) << "two pictures share a name";
    EXPECT_EQ(CharTextureManager::fileName(CharSheet::CYCLIST, CharPose::RUN, 4), "hooligan/cycle_run4.png");
    EXPECT_EQ(CharTextureManager::fileName(CharSheet::PANTS_STRIPED, CharPose::STANDING, 2),
              "char/pants2_standing2.png");
}

TEST_F(CharTextureManagerTest, LoadsEachPictureOnceIntoTexturesOutsideTheEngineCache) {
    for (engine::Texture2D* texture : textures()) {
        EXPECT_EQ(texture, nullptr) << "a new instance starts empty";
    }
    CharTextureManager::getInstance()->loadTextures();
    const std::vector<engine::Texture2D*> loaded = textures();
    // 216 distinct pointers means no two pictures share a texture.
    EXPECT_EQ(std::set<engine::Texture2D*>(loaded.begin(), loaded.end()).size(), 216u);
    engine::TextureCache* engineCache = director->getTextureCache();
    for (const Picture& p : allPictures()) {
        engine::Texture2D* texture = CharTextureManager::getInstance()->getTexture(p.sheet, p.pose, p.number);
        const std::string name = CharTextureManager::fileName(p.sheet, p.pose, p.number);
        ASSERT_NE(texture, nullptr) << name;
        // Every figure picture has one size, so a sprite can swap them by texture alone.
        EXPECT_EQ(texture->getPixelsWide(), 40) << name;
        EXPECT_EQ(texture->getPixelsHigh(), 42) << name;
        // The engine cache is looked up by full path; finding nothing there shows the manager
        // keeps these textures to itself.
        EXPECT_EQ(engineCache->getTextureForKey(engine::FileUtils::getInstance()->fullPathForFilename(name)), nullptr)
            << name;
    }

    CharTextureManager::getInstance()->loadTextures();
    // Same pointers in the same places: the second load neither reloads nor swaps textures.
    EXPECT_EQ(textures(), loaded) << "a second load replaces nothing";
}

TEST_F(CharTextureManagerTest, DestroyingWithoutAnInstanceDoesNothingAndTheNextInstanceIsEmpty) {
    CharTextureManager::destroyInstance();
    // A second destroy with no instance must be harmless.
    CharTextureManager::destroyInstance();
    CharTextureManager* first = CharTextureManager::getInstance();
    first->loadTextures();
    // getInstance keeps returning the same manager until it is destroyed.
    EXPECT_EQ(CharTextureManager::getInstance(), first);
    CharTextureManager::destroyInstance();
    for (engine::Texture2D* texture : textures()) {
        EXPECT_EQ(texture, nullptr);
    }
}

TEST_F(CharTextureManagerTest, FilesThatCannotBeReadStillGiveTexturesLoggedInLoadingOrder) {
    // Every picture redirected to a file that does not exist: each failure names its picture,
    // so the log lists the loading order.
    engine::ValueMap missing;
    // Each real name is redirected through the lookup dictionary to one file that is never
    // generated, so every load fails.
    for (const Picture& p : allPictures()) {
        missing[CharTextureManager::fileName(p.sheet, p.pose, p.number)] = engine::Value("char/not_generated.png");
    }
    engine::FileUtils::getInstance()->setFilenameLookupDictionary(missing);

    testing::internal::CaptureStderr();
    CharTextureManager::getInstance()->loadTextures();
    const std::string log = testing::internal::GetCapturedStderr();
    std::vector<std::string> order;
    const std::string prefix = "CharTextureManager: ";
    // Each log entry starts with the prefix; the picture name runs from there to the next space.
    // Searching again from at + 1 moves past the match just found.
    for (std::size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1)) {
        const std::size_t name = at + prefix.size();
        order.push_back(log.substr(name, log.find(' ', name) - name));
    }
    ASSERT_EQ(order.size(), 216u) << log;
    // The figures' first pictures, then each group from its first picture on.
    const std::vector<std::string> opening = {
        "char/char_idle1.png",     "char/referee_idle1.png", "hooligan/cycle_idle1.png",
        "hooligan/dog_idle1.png",  "hooligan/drunkard_idle1.png", "hooligan/cycle_run1.png",
        "hooligan/dog_run1.png",   "char/char_idle2.png",
    };
    // The log order interleaves groups, unlike the sheet-by-sheet order of allPictures.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 8), opening);
    EXPECT_EQ(order[28], "char/char_kick1.png");   // after 4 x 7 idle and run pictures
    EXPECT_EQ(order[33], "char/char_run1.png");
    EXPECT_EQ(order[34], "char/referee_run1.png");
    EXPECT_EQ(order[76], "char/shirt_idle1.png");  // the 76 body and figure pictures done
    EXPECT_EQ(order[77], "char/pants_idle1.png");
    EXPECT_EQ(order[78], "char/shirt_drawing1.png");
    EXPECT_EQ(order[146], "char/shirt2_idle1.png"); // 70 plain layer pictures done
    EXPECT_EQ(order.back(), "char/pants2_standing2.png");

    for (engine::Texture2D* texture : textures()) {
        ASSERT_NE(texture, nullptr);
        // A failed file still yields a texture object, only with no pixels.
        EXPECT_EQ(texture->getPixelsWide(), 0) << "no pixels";
    }
    testing::internal::CaptureStderr();
    CharTextureManager::getInstance()->loadTextures();
    // Silence on the second load shows the failed pictures are not tried again.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a failed picture counts as loaded";
}

TEST_F(CharTextureManagerTest, ASpriteKeepsDrawingACacheTextureAfterTheCacheIsGone) {
    CharTextureManager::getInstance()->loadTextures();
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(
        CharTextureManager::getInstance()->getTexture(CharSheet::REFEREE, CharPose::IDLE, 1));
    sprite->setPosition(128, 96);
    sprite->setScale(4);
    scene->addChild(sprite);
    // Drawn before the cache goes, to compare pixel for pixel afterwards.
    const host::FramePixels before = drawFrame(scene);

    CharTextureManager::destroyInstance();
    const host::FramePixels after = drawFrame(scene);
    // Identical pixels mean the sprite still holds a usable texture after the manager that loaded
    // it is destroyed.
    EXPECT_EQ(after.rgba, before.rgba);
    // The referee's yellow shirt fills part of the 160 x 144 picture.
    int yellow = 0;
    // x 48 to 208 is the 40-pixel-wide picture scaled 4 times, centred on x 128; y 24 to 168 is
    // 144 rows centred on y 96, inside the 168 rows the sprite covers.
    for (int y = 24; y < 168; ++y) {
        for (int x = 48; x < 208; ++x) {
            const spritetest::Rgba p = pixelAt(after, x, y);
            // Strong red and green with little blue counts as yellow; the comparison adds 1 or 0.
            yellow += p.r > 200 && p.g > 150 && p.b < 100;
        }
    }
    EXPECT_GT(yellow, 200);
}

} // namespace
