// ModalLayer.cpp: the touch-swallowing screen base.
#include "ModalLayer.h"

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;

// Claims touches from init until onExit. The priority is set in the constructor because init
// already registers with it; setting it later would not move the registration. onExit unregisters
// before the base class leaves, and nothing here registers the layer again.
ModalLayer::ModalLayer() { touchPriority_ = kTouchPriority; }

ModalLayer* ModalLayer::create() {
    return engine::initAutoreleased(new ModalLayer(), &ModalLayer::init);
}

bool ModalLayer::init() {
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 0))) return false;
    // The layer itself is transparent black; its content inherits neither.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
    return true;
}

void ModalLayer::onExit() {
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    LayerColor::onExit();
}

bool ModalLayer::touchBegan(Touch*) { return true; }
