// RotateTo.cpp: absolute rotation along the shorter arc.
#include "engine/actions/RotateTo.h"

#include <cmath>
#include <portable_math.h>

#include "engine/nodes/Node.h"

namespace engine {

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(seconds);
    a->end_ = degrees;
    a->autorelease();
    return a;
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }
RotateTo* RotateTo::reverse() const { return create(duration_, -end_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Work with the start in (-360, 360) and a turn of at most half a circle.
    start_ = pmath::fmod(start_, 360.f);
    delta_ = end_ - start_;
    delta_ = pmath::fmod(delta_, 360.f);
    if (delta_ > 180.f) delta_ -= 360.f;
    if (delta_ < -180.f) delta_ += 360.f;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
