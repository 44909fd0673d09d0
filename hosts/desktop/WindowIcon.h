// WindowIcon.h: the window's icon, a shuttlecock drawn in code so the host needs no file.
#pragma once

struct SDL_Window;

class WindowIcon {
public:
    static void apply(SDL_Window* window);
};
