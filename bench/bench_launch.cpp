// Launch time: from opening the window to the first drawn frame of the logo screen, headless,
// with OpenAL's null output and the generated resources. Every launch starts the audio back end
// afresh, as a start of the program does, so the logo screen's preloads (2 music files, 17
// effects decoded whole) are in each figure; they are also timed on their own, through a
// stand-in of the audio facade that times each call on its way to the real back end. The data
// folder keeps its values between launches: the first-run values are written by the first only.
#include "bench/ProgramLaunch.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/audio/SimpleAudioEngineBackend.h"
#include "engine/foundation/Director.h"
#include "engine/rendering/GLCalls.h"
#include "game/shell/AppDelegate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kLaunches = 20;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Passes every preload on to the real facade, adding up the time they take.
class TimedPreloads : public audio::SimpleAudioEngine {
public:
    TimedPreloads() { setStandIn(this); }
    ~TimedPreloads() override { setStandIn(nullptr); }

    void preloadBackgroundMusic(const char* filePath) override {
        const Clock::time_point start = Clock::now();
        SimpleAudioEngine::preloadBackgroundMusic(filePath);
        milliseconds += millisecondsSince(start);
    }
    void preloadEffect(const char* filePath) override {
        const Clock::time_point start = Clock::now();
        SimpleAudioEngine::preloadEffect(filePath);
        milliseconds += millisecondsSince(start);
    }

    double milliseconds = 0.0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_LaunchToFirstLogoFrame(benchmark::State& state) {
    benchsupport::useProgramEnvironment();

    std::vector<double> launches;
    std::vector<double> preloads;
    for (auto _ : state) {
        for (int launch = 0; launch < kLaunches; ++launch) {
            TimedPreloads timedPreloads;
            AppDelegate application;
            const Clock::time_point start = Clock::now();
            std::unique_ptr<host::AppHost> appHost = benchsupport::launchProgram(application);
            if (appHost == nullptr) {
                state.SkipWithError("no headless OpenGL ES context");
                return;
            }
            appHost->stepRefreshes(1);
            engine::gl::glFinish();
            launches.push_back(millisecondsSince(start));
            preloads.push_back(timedPreloads.milliseconds);
            if (engine::Director::getInstance()->getTotalFrames() != 1) {
                state.SkipWithError("the launch drew no frame");
                return;
            }
            appHost.reset();
            audio::backend::SimpleAudioEngine::end();
        }
    }
    const double launchMedian = median(launches);
    const double preloadMedian = median(preloads);
    state.counters["launch_median_ms"] = launchMedian;
    state.counters["launch_max_ms"] = *std::max_element(launches.begin(), launches.end());
    state.counters["preload_median_ms"] = preloadMedian;
    state.counters["preload_share"] = preloadMedian / launchMedian;
    state.counters["launches"] = static_cast<double>(launches.size());
}
BENCHMARK(BM_LaunchToFirstLogoFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
