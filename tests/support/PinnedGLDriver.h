#pragma once
// Keeps the GL driver loaded to the end of a test program once a context has loaded it.

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace testsupport {

/// Marks every loaded GL driver library (Mesa's DRI and EGL/GLX back ends) as never to be
/// unloaded. A window's destruction otherwise unloads the driver, and a sanitizer's leak check at
/// exit could then no longer name the driver's own allocations to suppress them. Call it while a
/// context exists; calling it again does no harm.
inline void pinLoadedGLDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* path = info->dlpi_name;
            if (path != nullptr && (std::strstr(path, "/dri/") != nullptr || std::strstr(path, "gallium") != nullptr ||
                                    std::strstr(path, "_mesa.so") != nullptr)) {
                // RTLD_NOLOAD only takes a reference to what is loaded; it is never given back.
                dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

} // namespace testsupport
