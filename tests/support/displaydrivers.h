#pragma once

#include <link.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

// Keeps the display drivers loaded until the process ends, so leak reports made with the fast
// unwinder still name the driver a leak came from (and its suppression applies). The slow
// unwinder would not need this, but deadlocks against Mesa's shader compiler registering its
// frames while a test draws.
inline void KeepDisplayDriversLoaded()
{
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libGLX_mesa.so")))
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers)
        dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
