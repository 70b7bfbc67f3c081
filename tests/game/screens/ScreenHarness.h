#pragma once
// The screen harness: the match harness's headless director (fresh data folder, seeded random
// engine, offscreen frame at half the design size, one 1/60 s step a frame, recorded sounds and
// scores, touches at design points, the back key) running any screen of the game, with the
// device language forced per test and frames kept under "<build>/test-home/frames/screens".
//
//   class MyScreenTest : public screentest::ScreenHarness {};
//   TEST_F(MyScreenTest, ...) {
//       setLanguage("ja");
//       saveInt(SaveKeys::kDate, 12);
//       auto* title = openScreen<TitleScene>(TitleScene::createScene);
//       tap(...); pressBackKey(); stepFrames(30);
//       EXPECT_TRUE(runs<ManagerScene>());
//   }

#include "engine/foundation/ActionManager.h"
#include "engine/platform/Application.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionScene.h"
#include "host/window/DeviceSettings.h"
#include "tests/game/match/MatchHarness.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace screentest {

/// The path of `name` in the folder where screen tests leave frames for a person to look at.
inline std::string screenFramePath(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(TURNKICK_TEST_HOME) / "frames" / "screens";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

class ScreenHarness : public matchtest::MatchHarness {
protected:
    void SetUp() override {
        MatchHarness::SetUp();
        setLanguage("en");
    }

    void TearDown() override {
        MatchHarness::TearDown();
        host::deviceSettings().preferredLanguage = savedLanguage_;
    }

    /// The device language by its code: "ko" (index 0), "ja" (1), anything else English (2).
    static void setLanguage(const std::string& code) { host::deviceSettings().preferredLanguage = code; }

    /// Replaces the running scene with a new one from `createScene` and runs the frame that
    /// switches it in; returns the screen of type `Screen` in it (null, with a failure, when none).
    template <class Screen>
    Screen* openScreen(engine::Scene* (*createScene)()) {
        engine::Scene* scene = createScene();
        EXPECT_NE(scene, nullptr) << "no scene";
        if (scene == nullptr) {
            return nullptr;
        }
        director->replaceScene(scene);
        stepFrames(1);
        return running<Screen>();
    }

    /// The running scene's screen of type `Screen`: null while a transition runs or when another
    /// screen runs.
    template <class Screen>
    static Screen* running() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene == nullptr || dynamic_cast<engine::TransitionScene*>(scene) != nullptr) {
            return nullptr;
        }
        for (engine::Node* child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<Screen*>(child)) {
                return screen;
            }
        }
        return nullptr;
    }
    template <class Screen>
    static bool runs() {
        return running<Screen>() != nullptr;
    }

    /// Whether the running scene is a placeholder screen of the colour.
    static bool showsPlaceholder(const engine::Color3B& colour) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene == nullptr) {
            return false;
        }
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<engine::LayerColor*>(child)) {
                return layer->getColor() == colour;
            }
        }
        return false;
    }

    /// A tap (touch began and ended) at a design point, then one frame to handle what it set off.
    void tap(engine::Vec2 point) {
        touchBegan(1, point);
        touchEnded(1, point);
        stepFrame();
    }

    /// The centre of a node in design points.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    /// The effect files played so far, in order.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        for (const audiotest::AudioCall& call : audio.calls) {
            if (call.operation == "playEffect") {
                files.push_back(call.file);
            }
        }
        return files;
    }

    /// The pictures the texture cache holds now, as resource names ("ui/mainbar.png"), sorted.
    static std::vector<std::string> cachedTextures() {
        // The cache's report has one line per texture, its key (the full path) in quotes.
        std::istringstream report(engine::Director::getInstance()->getTextureCache()->getCachedTextureInfo());
        const std::string resources = std::string(TURNKICK_RESOURCE_DIR) + "/";
        std::vector<std::string> files;
        for (std::string line; std::getline(report, line);) {
            if (line.empty() || line.front() != '"') {
                continue;
            }
            std::string key = line.substr(1, line.find('"', 1) - 1);
            if (key.rfind(resources, 0) == 0) {
                key.erase(0, resources.size());
            }
            files.push_back(key);
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    /// Actions running on every node.
    static int runningActions() {
        return static_cast<int>(engine::Director::getInstance()->getActionManager()->getNumberOfRunningActions());
    }

    /// Writes the last frame as `name` in the screens' frames folder; returns the path.
    std::string keepFrame(const std::string& name) const {
        const std::string path = screenFramePath(name);
        EXPECT_TRUE(host::writeFramePNG(frame(), path)) << path;
        return path;
    }

    /// The language lookups of GameDataManager need an application object.
    engine::Application application;

private:
    const std::string savedLanguage_ = host::deviceSettings().preferredLanguage;
};

} // namespace screentest
