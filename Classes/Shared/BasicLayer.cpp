// BasicLayer.cpp: the touch-swallowing dialog base.
#include "BasicLayer.h"

#include "Tools.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;

namespace {
// Gives a layer its place in touch dispatch only between onEnter and onExit: it registers at
// touchPriority_ on entering and is removed on leaving. The constructor reads the window size
// once, and the centre and scale factors all derive from that reading.
TouchDispatcher* touchDispatcher() { return Director::getInstance()->getTouchDispatcher(); }
}  // namespace

BasicLayer::BasicLayer(int touchPriority) {
    winSize_ = Director::getInstance()->getWinSize();
    winCenter_ = Vec2(winSize_.width / 2, winSize_.height / 2);
    touchPriority_ = touchPriority;
    // The axes are scaled apart: a 1280 x 640 window gives 1.33 across and 1 down.
    scaleFactorX_ = winSize_.width / 960.f;
    scaleFactorY_ = winSize_.height / 640.f;
}

BasicLayer* BasicLayer::create(int touchPriority) {
    return engine::initAutoreleased(new BasicLayer(touchPriority), &BasicLayer::init);
}

bool BasicLayer::init() { return Layer::init(); }

void BasicLayer::onEnter() {
    Layer::onEnter();
    touchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
}

void BasicLayer::onExit() {
    touchDispatcher()->removeDelegate(this);
    Layer::onExit();
}

bool BasicLayer::touchBegan(Touch*) { return true; }

void BasicLayer::setTouchPriority(int priority) {
    if (priority == touchPriority_) return;
    touchPriority_ = priority;
    // Off the stage only the stored value changes, and onEnter registers with it later.
    if (!running_) return;
    touchDispatcher()->removeDelegate(this);
    touchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
}

Sprite* BasicLayer::getSprite(const std::string& name) const {
    if (name.empty()) return nullptr;
    return createSprite(name);
}
