/*
 * Holds one process-wide handler that fatal calls after logging; when none is installed, fatal
 * flushes stdout and exits with EXIT_FAILURE instead.
 */
#include "host/window/Fatal.h"

#include "engine/foundation/Log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace host {

namespace {
std::function<void(const char*)>& fatalHandler() {
    // A function-local static, built on first use, so fatal also works while other static objects
    // are being initialised.
    static std::function<void(const char*)> handler;
    return handler;
}
} // namespace

void fatal(const char* description) {
    engine::logError("Fatal: %s", description);
    if (fatalHandler()) {
        fatalHandler()(description);
        return;
    }
    std::fflush(stdout);
    std::exit(EXIT_FAILURE);
}

void setFatalHandler(std::function<void(const char* description)> handler) {
    fatalHandler() = std::move(handler);
}

} // namespace host
