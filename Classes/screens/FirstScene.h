// FirstScene.h: the scene the game opens with. It will hold the start loading layer, which
// preloads the sounds and the menu pictures and then opens the main menu; until that layer
// exists the game opens on an empty scene.
#pragma once

#include "engine/Scene.h"

class FirstScene {
public:
    static engine::Scene* create();
};
