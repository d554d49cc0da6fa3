#include "platform/sdl/graphics_driver_pin.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace platform::sdl {

#if defined(__SANITIZE_ADDRESS__)

namespace {

bool isGraphicsDriver(std::string_view path) {
    const auto slash = path.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The driver proper and the front ends (one for EGL, one for GLX) that load and unload it.
    return (path.find("/dri/") != std::string_view::npos && file.ends_with("_dri.so")) ||
           file.starts_with("libgallium") || file.starts_with("libEGL_mesa.so") ||
           file.starts_with("libGLX_mesa.so");
}

int pin(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name && isGraphicsDriver(info->dlpi_name)) {
        // RTLD_NOLOAD only raises the flags of the loaded copy; the handle is kept on purpose.
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

}  // namespace

void pinGraphicsDriverForLeakCheck() {
    dl_iterate_phdr(pin, nullptr);
}

#else

void pinGraphicsDriverForLeakCheck() {}

#endif

}  // namespace platform::sdl
