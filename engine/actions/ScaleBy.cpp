// ScaleBy.cpp: relative scaling; the reverse divides by the same factors.
#include "engine/actions/ScaleBy.h"

#include "engine/nodes/Node.h"

namespace engine {

// Turns the factors into a total change from the scale found at the start, so the result depends
// on the target's scale at that moment.
ScaleBy* ScaleBy::create(float seconds, float scale) { return create(seconds, scale, scale); }

ScaleBy* ScaleBy::create(float seconds, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    a->initWithDuration(seconds);
    a->byX_ = scaleX;
    a->byY_ = scaleY;
    a->autorelease();
    return a;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, byX_, byY_); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of 2 becomes 0.5; zero has no reciprocal and stays 0.
    return create(duration_, byX_ != 0.f ? 1.f / byX_ : 0.f, byY_ != 0.f ? 1.f / byY_ : 0.f);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // A start of 2 with factor 3 gives a change of 4, ending at 6.
    deltaX_ = startX_ * byX_ - startX_;
    deltaY_ = startY_ * byY_ - startY_;
}

}  // namespace engine
