#include "engine/foundation/Log.h"

#include <cstdio>

namespace engine {

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    logv(format, arguments);
    va_end(arguments);
}

void logv(const char* format, va_list arguments) {
    char buffer[kMaxLogLength + 3];
    std::vsnprintf(buffer, kMaxLogLength, format, arguments);
    std::fputs(buffer, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace engine
