#include "host/audio/SoundDevice.h"

#include "engine/foundation/Log.h"

#include <dlfcn.h>

#include <cstdlib>

namespace host {

namespace {

// OpenAL reads its log level once, at its first call; "0" writes nothing.
constexpr const char* kOpenALLogLevelVariable = "ALSOFT_LOGLEVEL";
constexpr const char* kOpenALQuiet = "0";
// The library OpenAL's ALSA back end loads: its error handler serves the whole process.
constexpr const char* kAlsaLibrary = "libasound.so.2";

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsaErrors() {
    void* alsa = dlopen(kAlsaLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) {
        return;  // no ALSA, nothing that could speak
    }
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    if (auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(&ignoreAlsaError);
    }
    // Never unloaded: ALSA may call the handler for as long as the process runs.
}

} // namespace

ALCdevice* openSoundDevice() {
    setenv(kOpenALLogLevelVariable, kOpenALQuiet, 0);
    quietAlsaErrors();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        engine::logError("Audio: no sound device could be opened; the game plays on without sound");
    }
    return device;
}

} // namespace host
