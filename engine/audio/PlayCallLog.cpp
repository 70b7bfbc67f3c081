/*
 * Keeps one process-wide log state behind a mutex. The file is opened lazily on the first append,
 * from the environment variable, and each line is stamped with the seconds since an origin that
 * deviceStarted resets. Music and effect calls differ only in the kind word they pass to append.
 */
#include "engine/audio/PlayCallLog.h"

#include "engine/foundation/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace audio {

namespace {

constexpr const char* kLogVariable = "TURNKICK_AUDIO_LOG";

using Clock = std::chrono::steady_clock;

struct LogState {
    std::mutex mutex;
    bool opened = false;         // the variable was read (and the file opened when it names one)
    std::FILE* file = nullptr;   // stays open until the process ends; every line is flushed
    // Set when state() is first called, so lines written before deviceStarted count from that
    // moment.
    Clock::time_point origin = Clock::now();

    ~LogState() {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
};

LogState& state() {
    // A function-local static is built on first use, safely across threads, and destroyed at exit,
    // which closes the file.
    static LogState shared;
    return shared;
}

// Expects the mutex held.
std::FILE* openedFile(LogState& log) {
    if (!log.opened) {
        // Marked before the open attempt, so a missing or unwritable file is tried and logged only
        // once.
        log.opened = true;
        const char* path = std::getenv(kLogVariable);
        if (path != nullptr && *path != '\0') {
            log.file = std::fopen(path, "w");
            if (log.file == nullptr) {
                engine::logError("PlayCallLog: cannot write %s (%s)", path, std::strerror(errno));
            }
        }
    }
    return log.file;
}

void append(const char* kind, const char* name) {
    LogState& log = state();
    std::lock_guard<std::mutex> lock(log.mutex);
    std::FILE* file = openedFile(log);
    if (file == nullptr) {
        return;
    }
    // For example, 1.25 s after deviceStarted an effect writes "1.2500 effect <name>".
    const double seconds = std::chrono::duration<double>(Clock::now() - log.origin).count();
    std::fprintf(file, "%.4f %s %s\n", seconds, kind, name != nullptr ? name : "");
    std::fflush(file);
}

} // namespace

void PlayCallLog::deviceStarted() {
    LogState& log = state();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.origin = Clock::now();
}

void PlayCallLog::musicPlayed(const char* name) {
    append("music", name);
}

void PlayCallLog::effectPlayed(const char* name) {
    append("effect", name);
}

} // namespace audio
