// Frame time of the program's start: the logo, the second picture and the fade into the intro,
// drawn headless on the fixed clock from the generated resources by the game's own application:
// the median and the 99th percentile over the first 300 frames (5 s), each frame finished by GL
// before its time is taken.
#include "bench/ProgramLaunch.h"
#include "engine/rendering/GLCalls.h"
#include "game/shell/AppDelegate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kFrames = 300;

void BM_StartScreensFrame(benchmark::State& state) {
    benchsupport::useProgramEnvironment();

    std::vector<double> milliseconds;
    milliseconds.reserve(kFrames);
    for (auto _ : state) {
        AppDelegate application;
        std::unique_ptr<host::AppHost> appHost = benchsupport::launchProgram(application);
        if (appHost == nullptr) {
            state.SkipWithError("no headless OpenGL ES context");
            return;
        }
        milliseconds.clear();
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            appHost->stepRefreshes(1);
            engine::gl::glFinish();
            const auto end = std::chrono::steady_clock::now();
            milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["frames"] = static_cast<double>(milliseconds.size());
}
BENCHMARK(BM_StartScreensFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
