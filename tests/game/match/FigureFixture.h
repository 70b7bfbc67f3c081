#pragma once
// Helpers of the figure tests: a headless director with a running scene, a fresh save store, the
// character textures loaded, a seeded random engine, and figures built, placed and stepped the
// way the match screen steps them (exactly 1/60 s per update).

#include "engine/foundation/ActionManager.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/UserDefault.h"
#include "engine/platform/DefaultsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/match/CharTextureManager.h"
#include "game/match/MatchEnums.h"
#include "game/match/Player.h"
#include "game/shell/PvpExchange.h"
#include "game/shell/SaveKeys.h"
#include "tests/engine/scene/SpriteFixture.h"
#include "tests/game/shell/PvpExchangeReset.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace figuretest {

/// One match update, in seconds.
constexpr float kUpdateSeconds = 1.0f / 60.0f;
/// The frame counter's step per update at normal speed.
constexpr int kNormalStep = 2;
/// The seed of the shared random engine in every figure test.
constexpr unsigned kSeed = 20;

/// Counts the lines of captured output that start with `prefix`.
inline int linesStartingWith(const std::string& output, const std::string& prefix) {
    int count = 0;
    for (std::size_t start = 0; start < output.size();) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        if (output.compare(start, prefix.size(), prefix) == 0) {
            ++count;
        }
        start = end + 1;
    }
    return count;
}

class FigureTest : public spritetest::SpriteGLTest {
protected:
    void SetUp() override {
        SpriteGLTest::SetUp();
        closeStore();
        // The PVP record outlives every test: each starts from and leaves the one a new run has.
        shelltest::resetPvpExchange();
        engine::getRandomEngine().seed(kSeed);
        CharTextureManager::getInstance()->loadTextures();
        scene = engine::Scene::create();
        drawFrame(scene); // the scene runs: figures added to it start their actions
    }

    void TearDown() override {
        figures.clear(); // before the director goes: their destructors stop the body's actions
        CharTextureManager::destroyInstance();
        SpriteGLTest::TearDown();
        closeStore();
        shelltest::resetPvpExchange();
    }

    static void closeStore() {
        engine::UserDefault::destroyInstance();
        engine::DefaultsStore::setStandard(nullptr);
    }

    /// Forgets every saved key, as on a first run.
    void freshStore() {
        closeStore();
        for (const auto& entry : std::filesystem::directory_iterator(data_.path())) {
            std::filesystem::remove_all(entry.path());
        }
    }

    static PvpExchange* pvp() { return PvpExchange::getInstance(); }

    static void saveInt(const std::string& key, int value) {
        engine::UserDefault::getInstance()->setIntegerForKey(key.c_str(), value);
    }
    static void saveInt(const SaveKey& key, int value) { saveInt(std::string(key.name()), value); }

    /// A 1P vs CPU match with the first team from table row 4: 38 / 21 / 41 % of 250 (POW 95,
    /// SPEED 52.5, STEMINA 102.5), a tier-1 team.
    static void saveTierOneExhibition() {
        saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::VERSUS_COMPUTER));
        saveInt(SaveKeys::k1pType, 4);
    }

    /// A figure on the running scene with its feet at `foot`; the fixture owns it.
    Player* makeFigure(PlayerType type, int index, int side, int shirtStripe = 0, int pantsStripe = 0,
                       engine::Vec2 foot = engine::Vec2(400, 400)) {
        figures.push_back(std::make_unique<Player>(type, index, side, shirtStripe, pantsStripe));
        Player* figure = figures.back().get();
        figure->body->setPosition(foot);
        figure->setPosition(foot);
        scene->addChild(figure->shadow, 1);
        scene->addChild(figure->body, 2);
        return figure;
    }

    /// One match update: the actions run for exactly 1/60 s, then the owner advances the
    /// figure's counter and shows its pictures.
    void update(Player* figure, int counterStep = kNormalStep) {
        director->getScheduler()->update(kUpdateSeconds);
        figure->frameCounter += counterStep;
        figure->updateAnimationFrame();
    }

    CharTextureManager* cache() const { return CharTextureManager::getInstance(); }

    testsupport::TempDir data_;
    testsupport::ScopedEnv dataEnv_{"TURNKICK_DATA_DIR", data_.path()};
    engine::Scene* scene = nullptr;
    std::vector<std::unique_ptr<Player>> figures;
};

} // namespace figuretest
