// Scene.cpp: a window-sized root node.
#include "engine/nodes/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
