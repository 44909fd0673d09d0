// HostTestScene.h: a scene that exercises every kind of drawing the game needs: pictures
// from an atlas and from a file, the three kinds of labels, a greyed sprite, a dark mask
// with a round hole, a progress bar and additive blending. The screenshot tests look at it,
// and `rallyhawk --test-scene` shows it.
#pragma once

#include "engine/nodes/Scene.h"

class HostTestScene {
public:
    static engine::Scene* create();
    // Where the greyed sprite's centre lands, in design points (the tests sample it).
    static engine::Vec2 greySpriteCentre();
    static engine::Vec2 maskHoleCentre();
};
