// SdlLibrary.cpp: finding SDL2 and its functions at run time.
#include "hosts/desktop/SdlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

SdlLibrary g_library;
int g_state = 0;  // 0 not tried, 1 loaded, -1 unavailable
std::string g_error;

}  // namespace

bool SdlLibrary::load(std::string* error) {
    if (g_state == 0) {
        g_state = -1;
        void* handle = nullptr;
        // The runtime's name first, then the development link (a tree built against a newer
        // SDL2 keeps the same soname).
        for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"})
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!handle) {
            const char* why = dlerror();
            g_error = std::string("SDL2 is not installed (") + (why ? why : "libSDL2-2.0.so.0 not found") + ")";
        } else {
            SdlLibrary table;
            std::string missing;
#define RALLYHAWK_SDL_BIND(name)                                                              \
    table.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                   \
    if (!table.name && missing.empty()) missing = #name;
            RALLYHAWK_SDL_FUNCTIONS(RALLYHAWK_SDL_BIND)
#undef RALLYHAWK_SDL_BIND
            if (missing.empty()) {
                g_library = table;
                g_state = 1;
            } else {
                // Too old an SDL2: keep it mapped (harmless) and say which function it lacks.
                g_error = "the installed SDL2 has no " + missing;
            }
        }
    }
    if (g_state < 0 && error) *error = g_error;
    return g_state > 0;
}

bool SdlLibrary::loaded() { return g_state > 0; }

const SdlLibrary& sdl() {
    std::string error;
    if (!SdlLibrary::load(&error)) {
        std::fprintf(stderr, "rallyhawk: %s; this needs it\n", error.c_str());
        std::exit(70);
    }
    return g_library;
}
