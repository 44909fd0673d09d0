// LoadingType.h: what a loading screen loads and where it leads afterwards.
#pragma once

#include <cstdint>

enum LoadingType : int32_t {
    // The menu atlases, then the main menu at once.
    LOADING_MENU = 0,
    // The menu atlases, then the character selection after 1.5 s.
    LOADING_SELECT = 1,
    // The match atlases, then the match after 1.5 s.
    LOADING_MATCH = 2,
    // The sounds and the menu atlases, then the main menu at once (application start).
    LOADING_START = 3,
};
