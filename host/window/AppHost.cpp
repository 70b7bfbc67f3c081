#include "host/window/AppHost.h"

#include "host/gl/GLContext.h"
#include "host/window/DeviceSettings.h"
#include "host/window/TextInput.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace host {

namespace {
constexpr std::int64_t kMicrosecondsPerSecond = 1000000;
constexpr const char* kWaylandDriver = "wayland";

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

bool isAbsolutePath(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/';
}

// Where the Wayland client library looks for the compositor.
bool waylandReachable() {
    return isSet("WAYLAND_SOCKET") || isAbsolutePath("WAYLAND_DISPLAY") || isAbsolutePath("XDG_RUNTIME_DIR");
}
} // namespace

void AppHost::prepareVideo() {
    if (isSet("SDL_VIDEODRIVER") || waylandReachable()) {
        return;
    }
    // SDL tries the drivers of a list in its order, as it tries all of them without one.
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name != kWaylandDriver) {
            drivers += (drivers.empty() ? "" : ",") + name;
        }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

AppHost::AppHost(std::unique_ptr<AppHostClient> client, const AppHostOptions& options)
    : client_(std::move(client)), options_(options) {}

std::unique_ptr<AppHost> AppHost::create(std::unique_ptr<AppHostClient> client, const AppHostOptions& options) {
    std::unique_ptr<AppHost> appHost(new AppHost(std::move(client), options));
    RunLoop& loop = RunLoop::main();
    // Set first: the application reads the time from the moment its surface exists.
    if (options.virtualClock) {
        loop.setClock(&appHost->virtualClock_);
    }
    GLContext* context = appHost->client_->openSurface();
    if (context == nullptr) {
        return nullptr;
    }
    appHost->context_ = context;

    appHost->injector_ =
        EventInjector(SDL_GetWindowID(context->getWindow()), [host = appHost.get()] { host->pump_->pumpEvents(); });
    appHost->pump_ = std::make_unique<EventPump>(*appHost->client_, context->getWidthPixels(),
                                                 context->getHeightPixels(), deviceSettings().screenScale);
    context->setPresentHook([host = appHost.get()] {
        if (host->captureRequested_) {
            host->captured_ = readFramePixels(host->getWidthPixels(), host->getHeightPixels());
            host->captureRequested_ = false;
            host->hasCapture_ = true;
        }
    });
    // The refresh timer paces frames; a swap that also waited for the monitor would halve them.
    SDL_GL_SetSwapInterval(0);
    setTextInputActive(false);
    if (options.visible) {
        context->setVisible(true);
    }
    // Events are taken by the run loop, not in the application's frame: while its frames are
    // stopped (in the background) it polls nothing and would never hear of the return.
    loop.setInputSource([host = appHost.get()] { host->pump_->pumpEvents(); });
    return appHost;
}

AppHost::~AppHost() {
    if (context_ != nullptr) {
        context_->setPresentHook(nullptr);
    }
    client_->terminate();
    context_ = nullptr;
    RunLoop& loop = RunLoop::main();
    loop.cancelAll();
    loop.setInputSource(nullptr);
    loop.setClock(nullptr);
}

void AppHost::launch() {
    client_->launch();
}

int AppHost::run() {
    while (!isTerminated()) {
        if (!options_.virtualClock) {
            pacer_.waitForNextRefresh();
        }
        refreshOnce();
    }
    return 0;
}

bool AppHost::hasDisplay() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void AppHost::stepRefreshes(int count) {
    for (int i = 0; i < count && !isTerminated(); ++i) {
        refreshOnce();
    }
}

void AppHost::refreshOnce() {
    ++refreshCount_;
    if (options_.virtualClock) {
        const std::int64_t before = static_cast<std::int64_t>(refreshCount_ - 1) * kMicrosecondsPerSecond /
                                    RefreshPacer::kRefreshesPerSecond;
        const std::int64_t after =
            static_cast<std::int64_t>(refreshCount_) * kMicrosecondsPerSecond / RefreshPacer::kRefreshesPerSecond;
        virtualClock_.advanceMicroseconds(after - before);
    }
    RunLoop::main().refresh();
}

bool AppHost::takeCapturedFrame(FramePixels& out) {
    captureRequested_ = false;
    if (!hasCapture_) {
        return false;
    }
    out = std::move(captured_);
    captured_ = FramePixels();
    hasCapture_ = false;
    return true;
}

int AppHost::getWidthPixels() const {
    return context_->getWidthPixels();
}

int AppHost::getHeightPixels() const {
    return context_->getHeightPixels();
}

} // namespace host
