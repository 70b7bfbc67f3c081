#pragma once
// The engine's debug output: one printf-style line at a time to standard output.

#include <cstdarg>

namespace engine {

/// Longest message `log` writes, including the terminating zero byte; longer output is cut.
constexpr int kMaxLogLength = 16381;

/// Formats one message and writes it as a line (a newline is appended) to standard output.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list arguments);

} // namespace engine
