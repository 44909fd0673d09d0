// Repeat.cpp: restarts the inner action at each loop boundary it passes.
#include "engine/actions/Repeat.h"

namespace engine {

// Plays one retained action several times within a single interval. The update turns progress into
// seconds, finishes in order the loops whose end has passed, then positions the running one. The
// loop count and running flag carry over between updates, so startWithTarget must come first to
// reset them.
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0) return nullptr;
    auto* r = new Repeat();
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    action->retain();
    r->inner_ = action;
    r->times_ = times;
    r->autorelease();
    return r;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }
Repeat* Repeat::reverse() const { return create(inner_->reverse(), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
    innerRunning_ = true;
}

void Repeat::stop() {
    // An inner action that update has already finished is not stopped again here.
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float d = inner_->getDuration();
    const float now = t * duration_;
    Node* target = target_;
    // Finish every loop whose end has been passed, then place the running loop.
    while (completed_ < times_) {
        const float loopEnd = d * static_cast<float>(completed_ + 1);
        // At t = 1 the time check is skipped, so rounding cannot leave the last loop unfinished.
        if (t < 1.f && now + ActionInterval::kTimeSlack < loopEnd) break;
        if (!innerRunning_) {
            inner_->startWithTarget(target);
            innerRunning_ = true;
        }
        inner_->update(1.f);
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
        if (!target_) return;
    }
    if (completed_ >= times_) return;
    if (!innerRunning_) {
        inner_->startWithTarget(target);
        innerRunning_ = true;
    }
    const float local = now - d * static_cast<float>(completed_);
    // With d = 2 and now = 5, two loops are done and the third is at 0.5.
    inner_->update(d > 0.f ? local / d : 1.f);
}

}  // namespace engine
