// EquipInfo.h: one equipment item's record as the game database describes it.
#pragma once

#include <cstdint>
#include <string>

struct EquipInfo {
    bool locked = true;     // not bought yet
    float speed = 0.f;      // movement-speed bonus
    float handling = 0.f;   // handling bonus (aim), column "handing"
    float power = 0.f;      // shot-power bonus
    int32_t price = 0;      // gold
    std::string name;       // UTF-8, in the current language
};
