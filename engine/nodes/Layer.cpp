// Layer.cpp: a window-sized grouping node and its touch and Back-key registrations.
#include "engine/nodes/Layer.h"

#include "engine/core/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {
namespace {
// Ties the layer's dispatcher registrations to its time on the stage: onEnter() adds them and
// onExit() removes them. Setters called off the stage only store their value, which the next
// onEnter() reads. On the stage the enable setters add or remove the layer at once, while a new
// priority, mode or swallowing goes through refreshTouchRegistration().
TouchDispatcher* touchDispatcher() { return Director::getInstance()->getTouchDispatcher(); }
KeypadDispatcher* keypadDispatcher() { return Director::getInstance()->getKeypadDispatcher(); }
}  // namespace

Layer* Layer::create() {
    return initAutoreleased(new Layer(), &Layer::init);
}

bool Layer::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The window size is read once, at init; this class does not follow later changes.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter() {
    // Before the children enter: menus inside then register after the layer.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) keypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // The flags decide what is removed, so they must match what was registered. The enable setters
    // keep them in step while running.
    if (touchEnabled_) unregisterWithTouchDispatcher();
    if (keypadEnabled_) keypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    // Priority and swallowing are passed at registration, which is why changing them needs a new
    // one. Swallowing has no part in all-at-once mode.
    if (touchMode_ == TouchMode::AllAtOnce)
        touchDispatcher()->addStandardDelegate(this, touchPriority_);
    else
        touchDispatcher()->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterWithTouchDispatcher() { touchDispatcher()->removeDelegate(this); }

void Layer::setTouchEnabled(bool enabled) {
    // Returning on an unchanged value keeps a running layer from being added twice.
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!running_) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::refreshTouchRegistration() {
    if (!touchEnabled_ || !running_) return;
    // Removed before it is added, so the old registration does not remain beside the new. The add
    // is virtual, so a subclass's own registration is used.
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    refreshTouchRegistration();
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    refreshTouchRegistration();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    refreshTouchRegistration();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!running_) return;
    if (enabled)
        keypadDispatcher()->addDelegate(this);
    else
        keypadDispatcher()->removeDelegate(this);
}

}  // namespace engine
