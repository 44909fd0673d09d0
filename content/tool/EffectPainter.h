// EffectPainter.h: effects and frame series: hit flash and sparks, power halos and fire,
// the power button, the tutorial hand, dizziness stars, the super-hit beams and the ten
// skill effects, each frame series running smoothly from its first to its last frame.
#pragma once

#include "Canvas.h"

class PictureBook;

class EffectPainter {
public:
    static void registerAll(PictureBook& book);
    // The match's power button at rest (the first frame of its series), for pictures that
    // show it elsewhere (the help).
    static Picture powerButtonAtRest();
};
