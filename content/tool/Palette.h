// Palette.h: the colours and decorations that make each item number and each character
// recognisable, shared by every picture of that item or character (figure parts, list
// pictures, previews) so they always agree.
#pragma once

#include "Canvas.h"

// The look of one equipment item. Richness grows with the number: 0 plain, then colour,
// pattern, trim and emblem, and for the last numbers gold edges and a gem.
struct ItemLook {
    int kind = 0;      // 0 hat, 1 clothes, 2 pants, 3 shoes, 4 racket
    int number = 0;
    int tier = 0;      // 0 plain, 1 coloured, 2 patterned, 3 trimmed, 4 shining
    int pattern = 0;   // which of the patterns, 0..2
    Rgba base;         // main colour
    Rgba second;       // pattern colour
    Rgba trim;         // collar, cuffs, brims
    Rgba gem;          // the gem of the last tier
    bool longForm = true;  // long sleeves / long trousers / high boots
};

// The look of one character's head and body.
struct CharacterLook {
    int number = 0;
    bool male = true;
    Rgba skin;
    Rgba hair;
    Rgba main;    // theme colour
    Rgba accent;  // second theme colour
    Rgba eyes;
};

class Palette {
public:
    static ItemLook item(int kind, int number);
    static CharacterLook character(int number);
    // Outline colour of a fill: a darker shade of it, never black.
    static Rgba rim(const Rgba& fill) { return shade(fill, 0.45); }
    static Rgba gold() { return hex(0xffc629); }
};
