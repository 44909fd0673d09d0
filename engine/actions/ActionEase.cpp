// ActionEase.cpp: shared plumbing of the eases.
#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    // Keeps the inner action alive for as long as the ease; the destructor gives this reference
    // back.
    action->retain();
    inner_ = action;
    return true;
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The end points bypass the curve, so the inner action finishes on exactly 1 even if ease(1) is
// slightly off.
void ActionEase::update(float t) { inner_->update(t <= 0.f || t >= 1.f ? t : ease(t)); }

}  // namespace engine
