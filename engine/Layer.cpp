// Layer.cpp: a window-sized grouping node.
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

// Builds a layer in two steps, deleting it when init fails, and returns it autoreleased, so a
// caller that keeps it must retain it.
Layer* Layer::create() {
    auto* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
