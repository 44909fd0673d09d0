// SdlLibrary.h: SDL2, loaded when the host first needs it rather than linked.
//
// With the window systems, sound servers and codecs it depends on, SDL2 is some forty-five
// shared libraries, which every start would map and relocate before main: a headless match
// (no window, no sound device, no key names) would pay for them in every run. The host asks
// for the library where it needs it (the window, the key bindings, scripted keyboard and
// gamepad events) and calls it through the table below, resolved by name once.
//
// `load` may be called any number of times; it tries once. `sdl()` is the table of a loaded
// library: a caller that has not made sure of the load with `load` gets it loaded there, and
// a process without SDL2 ends with a message naming it rather than calling through nothing.
#pragma once

#include <SDL.h>

#include <string>

// Every SDL function the desktop host calls.
#define RALLYHAWK_SDL_FUNCTIONS(X)                                                                              \
    X(SDL_Init) X(SDL_InitSubSystem) X(SDL_Quit) X(SDL_GetError) X(SDL_GetCurrentVideoDriver)                    \
    X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GetWindowSize) X(SDL_SetWindowSize) X(SDL_GetWindowPosition)   \
    X(SDL_SetWindowPosition) X(SDL_GetWindowFlags) X(SDL_SetWindowFullscreen) X(SDL_GetWindowDisplayIndex)       \
    X(SDL_GetDisplayBounds) X(SDL_SetWindowIcon) X(SDL_CreateRGBSurfaceWithFormatFrom) X(SDL_FreeSurface)        \
    X(SDL_GL_SetAttribute) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_SetSwapInterval)             \
    X(SDL_GL_SwapWindow) X(SDL_GL_GetDrawableSize) X(SDL_PollEvent) X(SDL_Delay) X(SDL_GetPerformanceCounter)    \
    X(SDL_GetPerformanceFrequency) X(SDL_GetKeyFromName) X(SDL_GetKeyName) X(SDL_GameControllerOpen)             \
    X(SDL_GameControllerClose) X(SDL_GameControllerFromInstanceID) X(SDL_GameControllerGetJoystick)              \
    X(SDL_GameControllerGetButtonFromString) X(SDL_GameControllerGetStringForButton) X(SDL_JoystickInstanceID)   \
    X(SDL_LoadObject) X(SDL_LoadFunction) X(SDL_RWFromFile) X(SDL_GL_MakeCurrent) X(SDL_QuitSubSystem)

struct SdlLibrary {
#define RALLYHAWK_SDL_SLOT(name) decltype(&::name) name = nullptr;
    RALLYHAWK_SDL_FUNCTIONS(RALLYHAWK_SDL_SLOT)
#undef RALLYHAWK_SDL_SLOT

    // Loads the library and every function above, once; false (with the reason in `error`,
    // when given) when either is missing. Later calls give the first answer.
    static bool load(std::string* error = nullptr);
    // Whether the library has been loaded in this process (nothing is tried).
    static bool loaded();
};

// The loaded library's functions (loading it now if nobody has; see the contract above).
const SdlLibrary& sdl();
