// EquipType.h: the kinds of equipment and the table / config column name of each kind.
#pragma once

#include <cstdint>

// The kind of an equipment item; EQUIP_HERO stands for the character itself.
enum EquipType : int32_t {
    EQUIP_HAT = 0,
    EQUIP_CLOTHES = 1,
    EQUIP_PANTS = 2,
    EQUIP_SHOES = 3,
    EQUIP_RACKET = 4,
    EQUIP_HERO = 5,
};

constexpr int kEquipTypeCount = 6;

// Each kind's name is both its item table and its column in the config table. These are
// the only texts that ever go into the game's SQL besides integers.
constexpr char kEquipTypeName[kEquipTypeCount][20] = {
    "hat", "clothes", "pants", "shoes", "racket", "hero",
};

constexpr bool isEquipType(int kind) { return kind >= 0 && kind < kEquipTypeCount; }
