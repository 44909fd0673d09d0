// TouchDelegate.cpp: the default (ignoring) handlers and the self-removal on destruction.
#include "engine/input/TouchDelegate.h"

#include "engine/input/TouchDispatcher.h"

namespace engine {

TouchDelegate::~TouchDelegate() {
    // A dangling registration would be called with a dead object on the next touch.
    if (dispatcher_) dispatcher_->removeDelegate(this);
}

bool TouchDelegate::touchBegan(Touch*) { return false; }
void TouchDelegate::touchMoved(Touch*) {}
void TouchDelegate::touchEnded(Touch*) {}
void TouchDelegate::touchCancelled(Touch*) {}
void TouchDelegate::touchesBegan(const TouchSet&) {}
void TouchDelegate::touchesMoved(const TouchSet&) {}
void TouchDelegate::touchesEnded(const TouchSet&) {}
void TouchDelegate::touchesCancelled(const TouchSet&) {}

}  // namespace engine
