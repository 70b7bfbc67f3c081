#pragma once
// The engine's debug output: one printf-style line at a time, ordinary lines to standard output,
// errors and warnings to standard error, so that a person or a script reading the program's
// output can tell a failure from a report.

#include <cstdarg>

namespace engine {

/// Longest message `log` writes, including the terminating zero byte; longer output is cut.
constexpr int kMaxLogLength = 16381;

/// Formats one message and writes it as a line (a newline is appended) to standard output.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list arguments);

/// The same for an error or a warning (something failed, was refused or left out): the line goes
/// to standard error. Both kinds reach the debug console alike.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
