#pragma once
// The career hub in the screen harness: a campaign team of the player's ("Seoul" / "Kickers",
// POW 100, SPEED 90, STEMINA 80: tier 2, blue striped-free shirts and white trunks, three
// featured players with their hair and skin), the month past its banner, effects on, and ways to
// look at what the hub shows.

#include "engine/rendering/Image.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/screens/ManagerScene.h"
#include "game/shell/InAppManager.h"
#include "game/shell/SoundFiles.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace hubtest {

/// The team's shirt colour as fractions, and as the figures show it.
constexpr float kShirt[3] = {0.2f, 0.3f, 0.9f};
const engine::Color3B kShirtColour(51, 76, 229);

class HubTest : public screentest::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        presetTeam();
    }
    void TearDown() override {
        InAppManager::getInstance()->closeShop();
        hub = nullptr;
        ScreenHarness::TearDown();
    }

    static void presetTeam() {
        saveBool(SaveKeys::kIsContinue, true);
        saveString(SaveKeys::kName, "Seoul");
        saveString(SaveKeys::kTeam, "Kickers");
        setStats(100, 90, 80);
        saveInt(SaveKeys::kTier, 2);
        saveInt(SaveKeys::kDate, 3);
        saveInt(SaveKeys::kMonthCheck, 1);
        saveInt(SaveKeys::kUnlockLeague, 2);
        for (int channel = 0; channel < 3; ++channel) {
            saveFloat(SaveKeys::kMyColor.name(1, channel), kShirt[channel]);
            saveFloat(SaveKeys::kMyColor.name(2, channel), 1.0f);
        }
        GameDataManager* data = GameDataManager::getInstance();
        for (int player = 0; player < 3; ++player) {
            data->setHair(player, 5 + 10 * player, 200, 120, 40);
            data->setSkinColor(player, 60.0f + 40.0f * static_cast<float>(player));
        }
        data->setFxOn(true);
    }

    static void setStats(int pow, int speed, int stamina) {
        saveInt(SaveKeys::kPow, pow);
        saveInt(SaveKeys::kSpeed, speed);
        saveInt(SaveKeys::kStamina, stamina);
    }

    ManagerScene* openHub() {
        hub = openScreen<ManagerScene>(&ManagerScene::createScene);
        return hub;
    }

    static int savedInt(const SaveKey& key) { return engine::UserDefault::getInstance()->getIntegerForKey(key.name()); }
    static bool savedBool(const SaveKey& key) { return engine::UserDefault::getInstance()->getBoolForKey(key.name()); }


    /// Whether the sprite shows the picture (as the texture cache holds it now).
    static bool shows(const engine::Sprite* sprite, const std::string& picture) {
        return sprite->getTexture() == engine::Director::getInstance()->getTextureCache()->getTextureForKey(picture);
    }

    int effectsOf(const char* file) const {
        int count = 0;
        for (const std::string& played : effectsPlayed()) {
            count += played == file;
        }
        return count;
    }

    /// The training button of a kind (buttons list normal before special for each stat).
    engine::MenuItemSprite* trainingButton(int kind) const { return hub->trainingButtons[ManagerScene::buttonOfKind(kind)]; }

    /// The text of the price on the training button of a kind.
    std::string trainingButtonPrice(int kind) const { return hub->priceLabels[ManagerScene::buttonOfKind(kind)]->getString(); }

    /// The month banner's pieces on the main layer: the bar and the month's name.
    static constexpr int kBannerBarZOrder = 10;
    static constexpr int kBannerMonthZOrder = 11;
    int monthBanners() const {
        int count = 0;
        for (const engine::Node* child : hub->layerMain->getChildren()) {
            count += child->getLocalZOrder() == kBannerMonthZOrder;
        }
        return count;
    }
    engine::Sprite* monthPicture() const {
        for (engine::Node* child : hub->layerMain->getChildren()) {
            if (child->getLocalZOrder() == kBannerMonthZOrder) {
                return dynamic_cast<engine::Sprite*>(child);
            }
        }
        return nullptr;
    }

    /// Whether the frame shows the shirt of the hub's figure in the team's colour: a bright,
    /// opaque texel of the shirt picture, tinted.
    ::testing::AssertionResult showsShirtColour(const host::FramePixels& pixels, int figure) const {
        engine::Image image;
        if (!image.initWithImageFile("char/shirt_idle1.png")) {
            return ::testing::AssertionFailure() << "no shirt picture";
        }
        const int width = image.getWidth();
        const int height = image.getHeight();
        const unsigned char* data = image.getData();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* texel = data + (y * width + x) * 4;
                if (texel[3] < 255 || texel[0] < 200 || texel[1] < 200 || texel[2] < 200) {
                    continue;
                }
                const engine::Vec2 point = hub->teamShirt[figure]->convertToWorldSpace(
                    engine::Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(height - 1 - y) + 0.5f));
                const std::array<std::uint8_t, 4> shown = pixelAt(pixels, point);
                const int expected[3] = {texel[0] * kShirtColour.r / 255, texel[1] * kShirtColour.g / 255,
                                         texel[2] * kShirtColour.b / 255};
                for (int c = 0; c < 3; ++c) {
                    if (std::abs(shown[c] - expected[c]) > 8) {
                        return ::testing::AssertionFailure()
                               << "texel (" << x << ", " << y << ") shows (" << int(shown[0]) << ", " << int(shown[1])
                               << ", " << int(shown[2]) << "), expected (" << expected[0] << ", " << expected[1]
                               << ", " << expected[2] << ")";
                    }
                }
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << "no bright opaque texel in the shirt";
    }

    ManagerScene* hub = nullptr;
};

} // namespace hubtest
