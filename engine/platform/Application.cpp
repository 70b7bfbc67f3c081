#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* sharedApplication = nullptr;
} // namespace

Application::Application() {
    sharedApplication = this;
}

Application::~Application() {
    if (sharedApplication == this) {
        sharedApplication = nullptr;
    }
}

Application* Application::getInstance() {
    return sharedApplication;
}

} // namespace engine
