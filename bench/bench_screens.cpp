// Frames of the busy screens between the matches, headless through Mesa at 1280 x 960: the
// title, the career hub, the team selection dragged across its eight pages (64 cards, over 1,300
// nodes), the match list of league 8 with its wide board dragged end to end, the formation
// screen before league 0's match, and a won league's ceremony at full confetti with eleven
// lapping figures. Each screen is built by its own createScene from a fresh save: a new data
// folder, the first-run values the logo screen writes and, for the career's screens, a campaign
// started with team 0 as the selection's pick writes it.
//
// Every screen runs twice, 600 frames each, stepped by exactly 1/60 s:
//   gl      the whole frame, finished by GL before its time is taken (what a player waits for);
//   engine  the engine's share alone (action and scheduler step, node visit, render queue with
//           its GL calls) on a view that presents nothing; GL rasterises after the timer stops.
// The ceremony's confetti is gone after five seconds, so its 600 frames are the first 150 of
// four ceremonies built one after the other.
// Counters: the median and 99th percentile (ms), the median's share of a 16.7 ms frame (the
// engine's budget is a quarter of it, 4.2 ms), and the last frame's draw calls and vertices.

#include "bench/OffscreenFrames.h"
#include "bench/QuietStandardOutput.h"
#include "bench/ScratchFolder.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/DefaultsStore.h"
#include "engine/ui/ScrollView.h"
#include "game/match/CharTextureManager.h"
#include "game/screens/CampaignStart.h"
#include "game/screens/FormationScene.h"
#include "game/screens/GameAfterScene.h"
#include "game/screens/LeagueChoice.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/MatchScene.h"
#include "game/screens/SelectScene.h"
#include "game/screens/TitleScene.h"
#include "game/shell/LogoScene.h"
#include "game/shell/SaveKeys.h"
#include "host/window/DeviceSettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kMeasuredFrames = 600;
constexpr int kCeremonyFrames = 150;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr unsigned kSeed = 7;
constexpr int kCampaignTeam = 0;
constexpr int kFirstTier = 1;
constexpr int kEnglish = 2;
constexpr int kWideLeague = 8;

using Clock = std::chrono::steady_clock;

enum class Measure { GL_FRAME, ENGINE_SHARE };

/// A 1280 x 960 window with the design size of the game; it takes touches like the platform's.
/// GL_FRAME presents by finishing GL; ENGINE_SHARE presents nothing and sets no viewport.
class BenchView : public engine::GLView {
public:
    explicit BenchView(Measure measure) : measure_(measure) {
        setFrameSize(benchsupport::kFrameWidth, benchsupport::kFrameHeight);
        setDesignResolutionSize(1280, 960, engine::ResolutionPolicy::FIXED_WIDTH);
    }
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {
        if (measure_ == Measure::GL_FRAME) engine::gl::glFinish();
    }
    void setViewPortInPoints(float x, float y, float w, float h) override {
        if (measure_ == Measure::GL_FRAME) GLView::setViewPortInPoints(x, y, w, h);
    }

private:
    Measure measure_;
};

// Saves. Each starts from an empty data folder that the benchmark has just made.

/// What the logo screen writes on a first start; the screen itself is never shown.
void writeFirstRunValues() { LogoScene::create(); }

/// The first run, then a campaign with team 0 as the selection's pick starts it.
void writeCampaign() {
    writeFirstRunValues();
    std::mt19937 random(kSeed);
    const CardHair card = {drawFigureHair(random), drawFigureHair(random), drawFigureHair(random)};
    PersistentSaveStore save;
    startCampaign(kCampaignTeam, kFirstTier, kEnglish, card, save, random).apply(save, [](int) {});
}

void writeCampaignSelection() {
    writeFirstRunValues();
    engine::UserDefault::getInstance()->setIntegerForKey(SaveKeys::kSelectType.name(), 0);
}

void writeLeagueChosen(int league) {
    writeCampaign();
    std::mt19937 random(kSeed);
    PersistentSaveStore save;
    chooseLeague(league, kCampaignTeam, random).applyTo(save);
}

void writeWideLeague() { writeLeagueChosen(kWideLeague); }
void writeFirstLeague() { writeLeagueChosen(0); }

void writeWonFinal() {
    writeLeagueChosen(kWideLeague);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(SaveKeys::kLeagueResult.name(), 1);
    store->setIntegerForKey(SaveKeys::kBgType.name(), 2);
}

// Screens.

template <class Screen>
Screen* screenIn(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<Screen*>(child)) return screen;
    }
    return nullptr;
}

engine::extension::ScrollView* selectionCards(engine::Scene* scene) {
    SelectScene* screen = screenIn<SelectScene>(scene);
    return screen != nullptr ? screen->cardView() : nullptr;
}

engine::extension::ScrollView* matchBoard(engine::Scene* scene) {
    MatchScene* screen = screenIn<MatchScene>(scene);
    return screen != nullptr ? screen->scrollView : nullptr;
}

struct ScreenCase {
    const char* name;
    void (*writeSave)();
    engine::Scene* (*createScene)();
    /// Frames measured per build of the screen; it is built again until 600 are measured.
    int framesPerBuild;
    /// The scroll view a finger drags from right to left the whole time; null: no drag.
    engine::extension::ScrollView* (*draggedView)(engine::Scene*);
};

const ScreenCase kScreens[] = {
    {"title", writeFirstRunValues, TitleScene::createScene, kMeasuredFrames, nullptr},
    {"hub", writeCampaign, ManagerScene::createScene, kMeasuredFrames, nullptr},
    {"selection_dragged", writeCampaignSelection, SelectScene::createScene, kMeasuredFrames, selectionCards},
    {"match_list_wide_dragged", writeWideLeague, MatchScene::createScene, kMeasuredFrames, matchBoard},
    {"formation", writeFirstLeague, FormationScene::createScene, kMeasuredFrames, nullptr},
    {"ceremony_confetti", writeWonFinal, GameAfterScene::createScene, kCeremonyFrames, nullptr},
};

/// A finger that sweeps right to left across the middle of the screen, again and again: down at
/// the right, 36 moves of 34 points, up, and down again on the next frame. 600 frames move the
/// content about 19,000 points, the selection's whole width.
class SweepingFinger {
public:
    void step(int frame) {
        constexpr int kMoves = 36;
        constexpr float kStepPoints = 34.0f;
        constexpr float kStartX = 1240.0f;
        constexpr float kY = 480.0f;
        const int phase = frame % (kMoves + 2);
        if (phase == 0) {
            x_ = kStartX;
            send(&engine::GLView::handleTouchesBegin, kY);
        } else if (phase <= kMoves) {
            x_ -= kStepPoints;
            send(&engine::GLView::handleTouchesMove, kY);
        } else {
            send(&engine::GLView::handleTouchesEnd, kY);
        }
    }

private:
    using Handler = void (engine::GLView::*)(int, std::intptr_t[], float[], float[]);
    /// The design point as the platform's raw frame pixels, from the top.
    void send(Handler handler, float y) {
        engine::Director* director = engine::Director::getInstance();
        engine::GLView* view = director->getOpenGLView();
        const engine::Vec2 screen = director->convertToUI(engine::Vec2(x_, y));
        const engine::Rect& viewPort = view->getViewPortRect();
        std::intptr_t id = 1;
        float xs = screen.x * view->getScaleX() + viewPort.origin.x;
        float ys = screen.y * view->getScaleY() + viewPort.origin.y;
        (view->*handler)(1, &id, &xs, &ys);
    }
    float x_ = 0;
};

double percentile(std::vector<double> values, int percent) {
    std::sort(values.begin(), values.end());
    return values[values.size() * static_cast<std::size_t>(percent) / 100];
}

/// A fresh data folder for the saved values and caches, and no store open on the old one.
void useFreshSave(const benchsupport::ScratchFolder& folder) {
    setenv("TURNKICK_DATA_DIR", folder.path().c_str(), 1);
    setenv("TURNKICK_CACHE_DIR", folder.path().c_str(), 1);
    engine::UserDefault::destroyInstance();
    engine::DefaultsStore::setStandard(nullptr);
}

/// The director on the shared context, stepped by `clock`, drawing through a view for `measure`.
engine::Director* openDirector(Measure measure, engine::ManualFrameClock& clock) {
    engine::Director* director = engine::Director::getInstance();
    director->setFrameClock(&clock);
    director->setFixedDeltaTime(1.0f / 60.0f);
    auto* view = new BenchView(measure);
    director->setOpenGLView(view);
    view->release();
    return director;
}

/// Runs the scene (its first frame switches it in, untimed) and leaves GL idle.
void showScene(engine::Director* director, engine::Scene* scene) {
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    director->mainLoop();
    engine::gl::glFinish();
}

void reportFrames(benchmark::State& state, const std::vector<double>& milliseconds,
                  const engine::extension::ScrollView* dragged) {
    const double median = percentile(milliseconds, 50);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = percentile(milliseconds, 99);
    state.counters["budget_share"] = median / kFrameBudgetMs;
    const engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    state.counters["draw_calls"] = static_cast<double>(renderer->getDrawnBatches());
    state.counters["vertices"] = static_cast<double>(renderer->getDrawnVertices());
    if (dragged != nullptr) state.counters["dragged_points"] = -dragged->getContentOffset().x;
}

void BM_ScreenFrame(benchmark::State& state, const ScreenCase& screen, Measure measure) {
    // The texture cache reports every picture when a screen leaves.
    const benchsupport::QuietStandardOutput quiet;
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("TURNKICK_RESOURCES", TURNKICK_RESOURCE_DIR, 0);
    host::deviceSettings().preferredLanguage = "en";
    if (benchsupport::sharedContext() == nullptr || !benchsupport::sharedContext()->makeCurrent()) {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    const benchsupport::ScratchFolder folder;
    useFreshSave(folder);
    engine::Application application;
    engine::ManualFrameClock clock;
    engine::Director* director = openDirector(measure, clock);
    engine::getRandomEngine().seed(kSeed);
    screen.writeSave();

    std::vector<double> milliseconds;
    milliseconds.reserve(kMeasuredFrames);
    engine::extension::ScrollView* dragged = nullptr;
    SweepingFinger finger;
    for (auto _ : state) {
        milliseconds.clear();
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            if (frame % screen.framesPerBuild == 0) {
                engine::Scene* scene = screen.createScene();
                if (scene == nullptr) {
                    state.SkipWithError("the screen cannot be built");
                    break;
                }
                showScene(director, scene);
                dragged = screen.draggedView != nullptr ? screen.draggedView(scene) : nullptr;
            }
            if (dragged != nullptr) finger.step(frame);
            clock.advanceMicroseconds(benchsupport::kFrameMicroseconds);
            const Clock::time_point start = Clock::now();
            director->mainLoop(); // the GL frame's view finishes GL as it presents
            milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (measure == Measure::ENGINE_SHARE) engine::gl::glFinish();
        }
    }
    if (static_cast<int>(milliseconds.size()) == kMeasuredFrames) reportFrames(state, milliseconds, dragged);
    director->end();
    director->mainLoop();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    CharTextureManager::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::DefaultsStore::setStandard(nullptr);
}

const bool kRegistered = [] {
    for (const ScreenCase& screen : kScreens) {
        for (const auto& [measure, suffix] : {std::pair{Measure::GL_FRAME, "/gl"}, std::pair{Measure::ENGINE_SHARE, "/engine"}}) {
            benchmark::RegisterBenchmark((std::string("BM_ScreenFrame/") + screen.name + suffix).c_str(), BM_ScreenFrame,
                                         screen, measure)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

} // namespace
