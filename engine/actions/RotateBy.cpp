// RotateBy.cpp: relative rotation.
#include "engine/actions/RotateBy.h"

#include "engine/nodes/Node.h"

namespace engine {

// Records the target's angle at the start, then turns it by a share of the given degrees; the
// reverse negates the turn.
RotateBy* RotateBy::create(float seconds, float degrees) {
    auto* a = new RotateBy();
    a->initWithDuration(seconds);
    a->delta_ = degrees;
    a->autorelease();
    return a;
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not wrapped: 350 turned by 20 ends at 370.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
