// ScaleTo.cpp: absolute scaling.
#include "engine/actions/ScaleTo.h"

#include "engine/nodes/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float seconds, float scale) { return create(seconds, scale, scale); }

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(seconds);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    a->autorelease();
    return a;
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }
// Scaling back needs the start, which only a running action knows; the reverse returns to 1.
ScaleTo* ScaleTo::reverse() const { return create(duration_, 1.f, 1.f); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

}  // namespace engine
