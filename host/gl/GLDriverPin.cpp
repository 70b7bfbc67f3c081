#include "host/gl/GLDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace host {

namespace {
// Parts of the file names of the libraries a Mesa context loads.
constexpr const char* kDriverNameParts[] = {"/dri/", "gallium", "_mesa.so", "libglapi.so"};

bool isDriverLibrary(const char* path) {
    for (const char* part : kDriverNameParts) {
        if (std::strstr(path, part) != nullptr) {
            return true;
        }
    }
    return false;
}
} // namespace

void pinLoadedGLDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name != nullptr && isDriverLibrary(info->dlpi_name)) {
                // RTLD_NOLOAD only takes a reference to what is loaded; it is never given back.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

} // namespace host
