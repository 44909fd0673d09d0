// RepeatForever.cpp: endless loop over an interval action.
#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    action->retain();
    r->inner_ = action;
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }
RepeatForever* RepeatForever::reverse() const { return create(inner_->reverse()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // Carry the overshoot into the next loop so long runs keep their rhythm.
    float over = inner_->getElapsed() - inner_->getDuration();
    inner_->startWithTarget(target);
    if (over > ActionInterval::kTimeSlack && inner_->getDuration() > 0.f) inner_->step(over);
}

}  // namespace engine
