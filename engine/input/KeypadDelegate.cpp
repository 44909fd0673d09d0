// KeypadDelegate.cpp: the default (ignoring) key handlers and the self-removal on destruction.
#include "engine/input/KeypadDelegate.h"

#include "engine/input/KeypadDispatcher.h"

namespace engine {

KeypadDelegate::~KeypadDelegate() {
    if (dispatcher_) dispatcher_->removeDelegate(this);
}

void KeypadDelegate::keyBackClicked() {}
void KeypadDelegate::keyMenuClicked() {}

}  // namespace engine
