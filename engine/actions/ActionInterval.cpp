// ActionInterval.cpp: elapsed-time bookkeeping of actions that take time.
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
    // A negative duration becomes 0, and step() then applies t = 1 at once without dividing.
    duration_ = std::max(0.f, seconds);
    elapsed_ = 0.f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.f;
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeSlack >= duration_; }

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = 1.f;
    // Uses the same slack as isDone(), so the step that finishes the action also applies exactly t
    // = 1.
    if (duration_ > 0.f && elapsed_ + kTimeSlack < duration_) t = std::clamp(elapsed_ / duration_, 0.f, 1.f);
    update(t);
}

}  // namespace engine
