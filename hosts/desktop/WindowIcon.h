// WindowIcon.h: the game's icon, a shuttlecock drawn in code so the host needs no file: the
// window's icon, and the PNGs the install puts in the desktop's icon theme.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;

class WindowIcon {
public:
    static void apply(SDL_Window* window);
    // The icon at `size` x `size` pixels, RGBA bytes row by row from the top, with its
    // edges smoothed by 4 x 4 samples a pixel.
    static std::vector<uint8_t> rgba(int size);
};
