// KeypadDelegate.cpp: the default (ignoring) key handlers and the self-removal on destruction.
#include "engine/KeypadDelegate.h"

#include "engine/KeypadDispatcher.h"

namespace engine {

KeypadDelegate::~KeypadDelegate() {
    if (dispatcher_) dispatcher_->removeDelegate(this);
}

void KeypadDelegate::keyBackClicked() {}
void KeypadDelegate::keyMenuClicked() {}

}  // namespace engine
