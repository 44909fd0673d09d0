// MoveBy.cpp: relative movement.
#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace engine {

// Records the target's position at the start, then places it along the offset; the reverse negates
// the offset.
MoveBy* MoveBy::create(float seconds, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(seconds);
    a->delta_ = delta;
    a->autorelease();
    return a;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Working from the stored start keeps rounding errors from adding up over the updates.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

}  // namespace engine
