#pragma once
// The whole game on a hidden 640 x 480 window (one pixel is two design points), driven only the
// way a player drives it: the mouse pressed, moved and let go at window pixels, the Escape key and
// typed text. The walk never calls into a screen. It reads the running scene to see which screen
// runs and where a picture is drawn, as a player sees the button before pressing it, and keeps a
// frame of each screen under the test home's "frames/walk" folder.
//
// A walk starts from a fresh data folder, either empty (the first start) or holding a prepared
// save: a fixture of tests/e2e/saves/ with the test's own values written over it.

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerCustom.h"
#include "engine/foundation/Value.h"
#include "engine/platform/FileDefaultsStore.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "game/screens/IntroScene.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/TitleScene.h"
#include "tests/game/shell/AppDelegateFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace walk {

constexpr float kDesignPerPixel = 2.0f; // on the fixture's 640 x 480 window
const engine::Vec2 kMiddle(640, 480); // design points
// Long enough for any screen change of the walk: the logo holds its pictures for five seconds.
constexpr int kMostFramesToArrive = 600;

/// A saved value the test writes over the fixture before the launch.
using SavedValue = std::pair<std::string, engine::Value>;

/// The game's application as the program launches it (fresh data folder, seeded random source,
/// recorded sounds, the 640 x 480 window on the 1/60 s clock), walked by the window alone.
class WalkTest : public shelltest::AppDelegateTest {
protected:
    void SetUp() override { host::deviceSettings().preferredLanguage = "en"; }

    void TearDown() override {
        if (window.isOpen()) {
            for (engine::EventListenerCustom* watch : pictureWatches) {
                engine::Director::getInstance()->getEventDispatcher()->removeEventListener(watch);
            }
        }
        AppDelegateTest::TearDown();
    }

    // The data folder and the launch.

    /// Puts the fixture `saves/<name>` in the data folder as the save, with `changes` written
    /// over it, as the store itself writes them.
    void prepareSave(const std::string& name, const std::vector<SavedValue>& changes = {}) {
        const std::filesystem::path fixture = std::filesystem::path(kSavesFolder) / name;
        const std::string save = savePath();
        ASSERT_TRUE(std::filesystem::copy_file(fixture, save)) << fixture;
        engine::FileDefaultsStore store(save);
        for (const auto& [key, value] : changes) {
            store.setObjectForKey(key, value);
        }
        ASSERT_TRUE(store.synchronize());
    }

    /// Launches the game on the window, at the logo as the program does, or at the runner's
    /// named start screen.
    void launch(const std::string& startScreen = "") {
        if (!startScreen.empty()) {
            application.setStartScreen(startScreen);
        }
        AppDelegateTest::launch();
        ASSERT_TRUE(window.isOpen());
        engine::Director* director = engine::Director::getInstance();
        // After the frame's input and timers, before the scene they chose replaces the old one,
        // whose clean-up empties the cache: every picture a screen loads is seen here.
        // A paused frame (the match's pause menu) has no update: its pictures are seen after
        // it is drawn.
        for (const char* event : {engine::Director::EVENT_AFTER_UPDATE, engine::Director::EVENT_AFTER_VISIT}) {
            pictureWatches.push_back(director->getEventDispatcher()->addCustomEventListener(
                event, [this](engine::EventCustom*) { notePictures(); }));
        }
    }

    /// Launches at the intro (the logo before it takes no input) and goes on to the title as a
    /// player does, with a tap.
    void openTitle() {
        launch("intro");
        ASSERT_TRUE(arrives<IntroScene>());
        tapAt(kMiddle);
        ASSERT_TRUE(arrives<TitleScene>());
    }

    /// From the title of a campaign in progress to its hub, by the continue button.
    void continueToHub() {
        openTitle();
        tap("ui/b_continuegame.png");
        ASSERT_TRUE(arrives<ManagerScene>());
    }

    // What the player does. Every action is followed by one frame, which handles it.

    void frames(int count) { window->stepRefreshes(count); }

    void press(const engine::Vec2& design) {
        const Pixel at = pixelOf(design);
        window->injector().mouseDown(at.x, at.y);
        frames(1);
    }
    void moveTo(const engine::Vec2& design) {
        const Pixel at = pixelOf(design);
        window->injector().mouseMove(at.x, at.y);
        frames(1);
    }
    void release(const engine::Vec2& design) {
        const Pixel at = pixelOf(design);
        window->injector().mouseUp(at.x, at.y);
        frames(1);
    }
    void tapAt(const engine::Vec2& design) {
        press(design);
        release(design);
    }
    /// Presses at `from`, moves to `to` in `steps` equal moves, one a frame, and lets go there.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 12) {
        press(from);
        for (int step = 1; step <= steps; ++step) {
            moveTo(from + (to - from) * (static_cast<float>(step) / steps));
        }
        release(to);
    }
    void back() {
        window->injector().backKey();
        frames(1);
    }
    void type(const std::string& utf8) {
        window->injector().text(utf8);
        frames(1);
    }

    /// Taps the middle of the first picture `picture` drawn on the window; a test failure when
    /// none is.
    void tap(const std::string& picture) {
        const engine::Node* node = drawnPicture(picture);
        ASSERT_NE(node, nullptr) << picture << " is not on the window";
        tapAt(centreOf(node));
    }

    /// Taps the picture, first dragging the row it lies in from `dragFrom` to `dragTo` (a
    /// sideways list) until it shows, a few times at most.
    void tapInRow(const std::string& picture, const engine::Vec2& dragFrom, const engine::Vec2& dragTo) {
        constexpr int kMostDrags = 4;
        for (int drags = 0; drags < kMostDrags && !shows(picture); ++drags) {
            drag(dragFrom, dragTo);
            frames(30);
        }
        tap(picture);
    }

    // What the player sees.

    /// The running scene's screen of the type, its transition over; null otherwise.
    template <class Screen>
    static Screen* running() {
        return dynamic_cast<engine::TransitionScene*>(runningScene()) == nullptr ? runningLayer<Screen>() : nullptr;
    }

    /// Runs frames until the screen of the type runs (at most kMostFramesToArrive).
    template <class Screen>
    bool arrives() {
        for (int frame = 0; frame < kMostFramesToArrive && running<Screen>() == nullptr; ++frame) {
            frames(1);
        }
        return running<Screen>() != nullptr;
    }

    /// Runs frames until the picture is drawn (at most kMostFramesToArrive).
    bool appears(const std::string& picture) {
        for (int frame = 0; frame < kMostFramesToArrive && !shows(picture); ++frame) {
            frames(1);
        }
        return shows(picture);
    }

    /// Whether the picture is drawn somewhere on the window.
    bool shows(const std::string& picture) const { return drawnPicture(picture) != nullptr; }

    /// The first node of the running scene drawing the picture with every node above it visible
    /// and its middle inside the window; null when there is none.
    const engine::Node* drawnPicture(const std::string& picture) const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene != nullptr ? findDrawn(scene, "/" + picture) : nullptr;
    }

    /// Writes the next frame as "frames/walk/<name>.png" under the test home and gives it.
    host::FramePixels keep(const std::string& name) {
        host::FramePixels frame = window.nextFrame();
        testsupport::HeadlessWindow::keep(frame, "walk/" + name + ".png");
        return frame;
    }

    /// The store's file in the test's data folder.
    static std::string savePath() {
        return (std::filesystem::path(std::getenv("TURNKICK_DATA_DIR")) / "UserDefaults.plist").string();
    }

    /// The value as saved on the disk now.
    engine::Value saved(const std::string& key) const { return data.onDisk(key); }

private:
    static constexpr const char* kSavesFolder = TURNKICK_WALK_SAVES;

    std::vector<engine::EventListenerCustom*> pictureWatches;
    std::map<unsigned long, std::string> picturesByTexture;

    struct Pixel {
        int x;
        int y;
    };
    static Pixel pixelOf(const engine::Vec2& design) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        return Pixel{static_cast<int>(std::lround(design.x / kDesignPerPixel)),
                     static_cast<int>(std::lround((visible.height - design.y) / kDesignPerPixel))};
    }

    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    static bool insideWindow(const engine::Vec2& design) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        return design.x >= 0 && design.y >= 0 && design.x < visible.width && design.y < visible.height;
    }

    /// Which file each texture the cache holds was loaded from, by GL texture name. A screen's
    /// textures leave the cache when the screen before it is cleaned up but live on in its
    /// sprites, under the same names.
    void notePictures() {
        std::istringstream report(engine::Director::getInstance()->getTextureCache()->getCachedTextureInfo());
        std::string line;
        while (std::getline(report, line)) {
            const std::size_t pathEnd = line.find("\" rc=");
            const std::size_t id = line.find(" id=");
            if (line.empty() || line[0] != '"' || pathEnd == std::string::npos || id == std::string::npos) {
                continue;
            }
            picturesByTexture[std::stoul(line.substr(id + 4))] = line.substr(1, pathEnd - 1);
        }
    }

    bool drawsPicture(const engine::Sprite* sprite, const std::string& pathEnd) const {
        const engine::Texture2D* texture = sprite->getTexture();
        if (texture == nullptr) {
            return false;
        }
        const auto known = picturesByTexture.find(texture->getName());
        return known != picturesByTexture.end() && known->second.size() >= pathEnd.size() &&
               known->second.compare(known->second.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0;
    }

    const engine::Node* findDrawn(const engine::Node* node, const std::string& pathEnd) const {
        if (!node->isVisible()) {
            return nullptr;
        }
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(node);
            sprite != nullptr && drawsPicture(sprite, pathEnd) && insideWindow(centreOf(sprite))) {
            return sprite;
        }
        for (const engine::Node* child : node->getChildren()) {
            if (const engine::Node* found = findDrawn(child, pathEnd)) {
                return found;
            }
        }
        return nullptr;
    }
};

/// The values out of range that every walk also meets: indexes past the tables, a negative
/// bracket size and a colour far beyond its channel's range.
inline std::vector<SavedValue> outOfRangeValues() {
    return {{"PlayerIndex", 80},     {"TierIndex", 80},      {"EnemyType", 80},
            {"1pType", 80},          {"FormationType", 40},  {"EnemyFormation", 40},
            {"PVPFormationType", 40}, {"EnemyNum", -1},      {"MyColor10", 1e30f}};
}

/// Which save a walk starts from, and the league it walks where it walks one.
struct WalkSave {
    bool outOfRange = false;
    int league = 0;
};

inline void PrintTo(const WalkSave& save, std::ostream* out) {
    *out << (save.outOfRange ? "out of range" : "career") << ", league " << save.league;
}

/// A walk from the career fixture as it stands, or with the values out of range written over
/// it: the same screens must open, reached and left the same way, and the bad values are logged.
class SavedWalkTest : public WalkTest, public ::testing::WithParamInterface<WalkSave> {
protected:
    static bool outOfRange() { return GetParam().outOfRange; }

    /// The career fixture with the test's own values, then the out-of-range ones when asked.
    void prepareCareer(std::vector<SavedValue> changes = {}) {
        if (outOfRange()) {
            const std::vector<SavedValue> bad = outOfRangeValues();
            changes.insert(changes.end(), bad.begin(), bad.end());
        }
        prepareSave("career.plist", changes);
    }

    void SetUp() override {
        WalkTest::SetUp();
        if (outOfRange()) {
            log.emplace();
        }
    }

    /// With the values out of range: a line holding each of the texts was written by now (the
    /// store's "Save: <key> = <value>" or the tables' "has no row <index>"). Ends the capture.
    void expectLogged(std::initializer_list<const char*> texts) {
        if (!log) {
            return;
        }
        for (const char* text : texts) {
            EXPECT_GT(log->linesContaining(text), 0u) << "no line holds \"" << text << '"';
        }
    }

    /// The lines about bad values are shown with the test's output (every line, on a failure).
    void TearDown() override {
        WalkTest::TearDown();
        if (!log) {
            return;
        }
        std::istringstream text(log->text());
        for (std::string line; std::getline(text, line);) {
            if (HasFailure() || line.find("Save: ") != std::string::npos || line.find("GameContent: ") != std::string::npos) {
                std::cout << line << '\n';
            }
        }
    }

private:
    std::optional<testsupport::CapturedLog> log;
};

/// Both saves, for the walks that need no league.
inline std::vector<WalkSave> bothSaves() { return {WalkSave{false, 0}, WalkSave{true, 0}}; }

inline std::string saveName(const ::testing::TestParamInfo<WalkSave>& info) {
    return std::string(info.param.outOfRange ? "OutOfRange" : "Career") +
           (info.param.league > 0 ? "League" + std::to_string(info.param.league) : "");
}

} // namespace walk
