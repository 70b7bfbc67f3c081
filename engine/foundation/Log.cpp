#include "engine/foundation/Log.h"

#include "engine/foundation/Console.h"
#include "engine/foundation/Director.h"

#include <cstdio>
#include <cstring>

namespace engine {

namespace {
// The formatted text, the appended newline and the terminating zero byte.
constexpr int kLogBufferSize = 16384;
static_assert(kMaxLogLength + 1 <= kLogBufferSize, "room for the newline");

void writeLine(std::FILE* stream, const char* format, va_list arguments) {
    char buffer[kLogBufferSize];
    buffer[0] = '\0'; // stays empty if the format cannot be applied
    std::vsnprintf(buffer, kMaxLogLength, format, arguments);
    std::strcat(buffer, "\n");
    std::fputs(buffer, stream);
    std::fflush(stream);

    // Never builds a director: a line written before the first one, or while the purge tears it
    // down, has no console to go to.
    if (Director* director = Director::getInstanceIfCreated()) {
        if (Console* console = director->getConsole()) {
            console->log(buffer);
        }
    }
}
} // namespace

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    logv(format, arguments);
    va_end(arguments);
}

void logv(const char* format, va_list arguments) {
    writeLine(stdout, format, arguments);
}

void logError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writeLine(stderr, format, arguments);
    va_end(arguments);
}

} // namespace engine
