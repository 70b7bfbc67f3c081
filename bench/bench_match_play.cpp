// The cost of the ball in play, headless through Mesa: one frame's team movement (22 figures,
// the referee) and ball step (flight, camera, figures, posts) of a 1P vs CPU match, without
// drawing. A kick from the centre spot starts each run of play; when a figure takes the ball the
// next kick (untimed) starts another. Counters: kicks, frames per kick.

#include "bench/HeadlessDirector.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/match/CharTextureManager.h"
#include "game/match/GameScene.h"
#include "game/shell/SaveKeys.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f;

/// The generated resources, and a folder of its own for the saved values the screen writes.
void useBenchFolders() {
    setenv("TURNKICK_RESOURCES", TURNKICK_RESOURCE_DIR, 0);
    setenv("TURNKICK_DATA_DIR", TURNKICK_BENCH_HOME "/data", 1);
}

GameScene* openMatch(engine::Director* director) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(SaveKeys::kSelectType.name(), static_cast<int>(MatchMode::VERSUS_COMPUTER));
    store->setIntegerForKey(SaveKeys::k1pType.name(), 4);
    store->setIntegerForKey(SaveKeys::k2pType.name(), 40);
    engine::Scene* scene = GameScene::createScene();
    if (scene == nullptr) {
        return nullptr;
    }
    GameScene* match = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<GameScene*>(child)) {
            match = screen;
        }
    }
    director->runWithScene(scene);
    director->mainLoop();
    return match;
}

/// A kick of power 1.5 to the upper right from the centre spot.
void kickFromTheCentre(GameScene* match, const engine::Vec2& centre, float restHeight) {
    match->ball.shadow->setPosition(centre);
    match->ball.ball->setPosition(centre.x, centre.y + restHeight);
    match->flow.state = MatchState::READY;
    match->kickBall(30, 1.5f);
}

void BM_PlayFrameWithoutDrawing(benchmark::State& state) {
    useBenchFolders();
    engine::ManualFrameClock clock;
    if (!benchsupport::startDirector(state, clock)) return;
    engine::Director* director = engine::Director::getInstance();
    GameScene* match = openMatch(director);
    if (match == nullptr) {
        state.SkipWithError("no match screen");
        benchsupport::endDirector();
        return;
    }
    const engine::Vec2 centre = match->ball.shadow->getPosition();
    const float restHeight = match->ball.ball->getPositionY() - centre.y;
    int kicks = 1;
    int frames = 0;
    kickFromTheCentre(match, centre, restHeight);
    for (auto _ : state) {
        match->updateTeams(kStepSeconds);
        match->updateBall(kStepSeconds);
        ++frames;
        if (match->flow.state != MatchState::BALL_IN_PLAY) {
            state.PauseTiming();
            kickFromTheCentre(match, centre, restHeight);
            ++kicks;
            state.ResumeTiming();
        }
    }
    state.counters["kicks"] = kicks;
    state.counters["frames per kick"] = static_cast<double>(frames) / kicks;
    CharTextureManager::destroyInstance();
    benchsupport::endDirector();
}
BENCHMARK(BM_PlayFrameWithoutDrawing)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
