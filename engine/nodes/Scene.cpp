// Scene.cpp: a window-sized root node.
#include "engine/nodes/Scene.h"

#include "engine/core/Director.h"

namespace engine {

// Creates an autoreleased root node that takes the director's window size at creation, with a
// centred anchor that its position ignores.
Scene* Scene::create() {
    return initAutoreleased(new Scene(), &Scene::init);
}

bool Scene::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
