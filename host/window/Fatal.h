#pragma once
// Fatal: the platform's assertion handler, for the few start-up failures with no way back (no
// OpenGL ES 2.0 context). It writes the fixed description and ends the process.
//
// What it does not do on Linux: no dialog and no crash report; the text goes to the log.

#include <functional>

namespace host {

/// Logs "Fatal: <description>" and exits with status 1, unless a handler is installed.
void fatal(const char* description);

/// Replaces what `fatal` does after logging (a test records the description instead of exiting);
/// an empty function restores the exit. The handler must not return into code that expects the
/// process to be gone: callers of `fatal` return a failure afterwards.
void setFatalHandler(std::function<void(const char* description)> handler);

} // namespace host
