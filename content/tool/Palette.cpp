// Palette.cpp: item hues spread by the golden angle so neighbours differ; characters themed
// by their skill.
#include "Palette.h"

#include <cmath>

// Derives a complete look from a number alone, with no stored state, so separate pictures of the
// same item or character agree. item() computes its colours from the number, while character()
// picks from a fixed table of ten.
ItemLook Palette::item(int kind, int number) {
    ItemLook l;
    l.kind = kind;
    l.number = number;
    // Sets the scale for f, so a racket climbs the tiers faster than other kinds: number 6 gives
    // 6/11 = 0.55 and tier 3 for a racket, but 6/23 = 0.26 and tier 2 for a hat.
    const int count = kind == 4 ? 12 : 24;
    double f = double(number) / double(count - 1);
    l.tier = number == 0 ? 0 : f < 0.25 ? 1 : f < 0.5 ? 2 : f < 0.75 ? 3 : 4;
    l.pattern = number % 3;
    // The 41 degrees per kind keep equal numbers apart: item 1 has hue 145.5 as a hat and 186.5 as
    // clothes.
    double hue = std::fmod(number * 137.508 + kind * 41.0 + 8.0, 360.0);
    if (number == 0) {
        // Plain and cheap: washed-out grey-beige.
        l.base = hex(kind == 4 ? 0xb58a5a : 0xc9c1b2);
        l.second = hex(0xa39a8a);
        l.trim = hex(0x8e8677);
    } else {
        double sat = 0.55 + 0.3 * f;
        double val = 0.80 + 0.12 * std::sin(number * 1.7);
        l.base = hsv(hue, sat, val);
        l.second = hsv(hue + 180.0, 0.35 + 0.3 * f, 0.97);
        l.trim = l.tier >= 4 ? gold() : hsv(hue + 35.0, sat * 0.9, val * 0.62);
        // Runs after the opposite hue was set and replaces it, so tier 1 items stay within one
        // hue.
        if (l.tier <= 1) l.second = shade(l.base, 1.35);
    }
    l.gem = hsv(std::fmod(hue + 150.0, 360.0), 0.8, 1.0);
    // Numbers 1, 5, 9 and so on get the short form.
    l.longForm = (number % 4) != 1;
    return l;
}

CharacterLook Palette::character(int number) {
    CharacterLook c;
    c.number = number;
    static const bool male[10] = {true, false, true, true, true, true, true, false, false, false};
    // Looks repeat every ten numbers, so 12 looks like 2 while c.number stays 12. The number must
    // not be negative, because % keeps the sign and would index before the array. The order of
    // male[] must match the cases below.
    c.male = male[number % 10];
    switch (number % 10) {
        case 0:  // boxer
            c.skin = hex(0xe2a77f); c.hair = hex(0x2b211c); c.main = hex(0xe3262b); c.accent = hex(0xffffff);
            c.eyes = hex(0x3b2416); break;
        case 1:  // sprinter
            c.skin = hex(0xf6cfb0); c.hair = hex(0x7a4a22); c.main = hex(0xffd22e); c.accent = hex(0x12b3a8);
            c.eyes = hex(0x1d7a72); break;
        case 2:  // monkey king
            c.skin = hex(0xf0c99a); c.hair = hex(0x8a5a2b); c.main = hex(0x9a5b26); c.accent = hex(0xf5c02a);
            c.eyes = hex(0xc77d12); break;
        case 3:  // ninja in smoke
            c.skin = hex(0xefc7a4); c.hair = hex(0x4b4f5c); c.main = hex(0x6f7380); c.accent = hex(0x8a3fc4);
            c.eyes = hex(0x2a1a3a); break;
        case 4:  // wizard
            c.skin = hex(0xf3cfb4); c.hair = hex(0xe9edf5); c.main = hex(0x2f55c9); c.accent = hex(0xffe14d);
            c.eyes = hex(0x27448f); break;
        case 5:  // vampire count
            c.skin = hex(0xe9e6ef); c.hair = hex(0x17151d); c.main = hex(0x1f1b24); c.accent = hex(0xc2132f);
            c.eyes = hex(0xd11a2a); break;
        case 6:  // mad scientist
            c.skin = hex(0xf4d2b6); c.hair = hex(0xf2f2ee); c.main = hex(0xf7f7f4); c.accent = hex(0x3fcf4f);
            c.eyes = hex(0x2f6e2f); break;
        case 7:  // amazon warrior
            c.skin = hex(0xb8774a); c.hair = hex(0x231710); c.main = hex(0xc98a3a); c.accent = hex(0x4fae3a);
            c.eyes = hex(0x3a2412); break;
        case 8:  // assassin
            c.skin = hex(0xeec4a6); c.hair = hex(0x8c96a6); c.main = hex(0x1f2d52); c.accent = hex(0xb7c2cf);
            c.eyes = hex(0x30405e); break;
        default:  // ice queen
            c.skin = hex(0xdfeefa); c.hair = hex(0xeaf7ff); c.main = hex(0x7fd0f5); c.accent = hex(0xffffff);
            c.eyes = hex(0x2a7fc0); break;
    }
    return c;
}
