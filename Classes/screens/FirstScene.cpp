// FirstScene.cpp: builds the opening scene.
#include "screens/FirstScene.h"

engine::Scene* FirstScene::create() { return engine::Scene::create(); }
