#pragma once
// GLDriverPin: keeps the GL driver in memory to the end of the process once a context loaded it.
//
// Why: destroying the last window unloads Mesa's driver. A leak checker that runs at exit (the
// sanitizer builds') then finds the driver's own lasting allocations with no library to name, so
// they cannot be suppressed by library name, and a run reports leaks or not depending on which
// window went last. Kept loaded, they are named and suppressed (tests/support/lsan.supp). A
// release build keeps the same few megabytes mapped until it exits, which costs nothing.

namespace host {

/// Marks every loaded GL driver library (Mesa's DRI and gallium drivers, its EGL and GLX back
/// ends) as never to be unloaded. Call it while a context exists; calling it again does no harm.
void pinLoadedGLDriver();

} // namespace host
