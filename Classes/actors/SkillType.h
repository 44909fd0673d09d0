// SkillType.h: the ten character skills; a character's number is also its skill number.
#pragma once

#include <cstdint>

enum SkillType : int32_t {
    SKILL_FIST = 0,
    SKILL_ACCELERATE = 1,
    SKILL_MONKEY = 2,
    SKILL_FOG = 3,
    SKILL_MAGIC = 4,
    SKILL_VAMPIRE = 5,
    SKILL_SCIENTIST = 6,
    SKILL_AMAZON = 7,
    SKILL_ASSASSIN = 8,
    SKILL_ICE = 9,
    // No skill pending (a shuttlecock without a super hit), and a figure before it is dressed.
    SKILL_NONE = 10,
};
