// PlayerType.h: the poses of a player figure.
#pragma once

#include <cstdint>

enum PlayerType : int32_t {
    PLAYER_STAND = 0,         // standing, breathing
    PLAYER_FREEZE = 1,        // not used by the match
    PLAYER_RUN = 2,           // running loop
    PLAYER_SWING_LOW = 3,     // underhand swing, one shot, back to stand
    PLAYER_SWING_HIGH = 4,    // overhead swing, one shot, back to stand
    PLAYER_THROW = 5,         // not used by the match
    PLAYER_KNOCKED = 6,       // not used by the match
    PLAYER_SUPER_CHARGE = 7,  // held while a super hit charges
    // Held before the first pose, so that the first stand request is carried out.
    PLAYER_NO_POSE = 8,
};
