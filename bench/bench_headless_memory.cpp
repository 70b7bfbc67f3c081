// Memory of a headless run: the program's resident set over 3,000 frames (50 s of play) of the
// title screen left alone, as `turnkick --headless --start title` runs it. Memory should stay flat
// once the first screen is up: the frame's GL work, the textures and the pool's objects are all
// handed back frame after frame. Each repetition launches the program afresh.
#include "bench/ProgramLaunch.h"
#include "bench/QuietStandardOutput.h"
#include "engine/audio/SimpleAudioEngineBackend.h"
#include "game/shell/AppDelegate.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kFrames = 3000;
// By then (5 s) the title screen is built and its pictures, timers and background have all come
// round once.
constexpr int kFirstScreenFrames = 300;
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

/// The process's resident set now, in megabytes; 0 when /proc cannot say.
double residentMegabytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0.0;
    }
    long sizePages = 0;
    long residentPages = 0;
    const int read = std::fscanf(statm, "%ld %ld", &sizePages, &residentPages);
    std::fclose(statm);
    return read == 2 ? static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kBytesPerMegabyte
                     : 0.0;
}

void BM_HeadlessTitleResidentSet(benchmark::State& state) {
    benchsupport::useProgramEnvironment();
    const benchsupport::QuietStandardOutput quiet;  // the texture cache's report at every leave
    for (auto _ : state) {
        AppDelegate application;
        application.setStartScreen("title");
        std::unique_ptr<host::AppHost> appHost = benchsupport::launchProgram(application);
        if (appHost == nullptr) {
            state.SkipWithError("no headless OpenGL ES context");
            return;
        }
        appHost->stepRefreshes(kFirstScreenFrames);
        const double firstScreen = residentMegabytes();
        double peak = firstScreen;
        for (int frame = kFirstScreenFrames; frame < kFrames; ++frame) {
            appHost->stepRefreshes(1);
            peak = std::max(peak, residentMegabytes());
        }
        state.counters["rss_first_screen_MB"] = firstScreen;
        state.counters["rss_peak_MB"] = peak;
        state.counters["rss_growth_MB"] = peak - firstScreen;
        appHost.reset();
        audio::backend::SimpleAudioEngine::end();
    }
}
BENCHMARK(BM_HeadlessTitleResidentSet)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kSecond);

} // namespace
