// EaseBackOut.cpp: the curve of the back-out ease.
#include "engine/actions/EaseBackOut.h"

#include <cmath>

namespace engine {

// Bends an inner action's progress with a cubic that passes 1 and returns; the reverse keeps this
// curve around the reversed inner action.
EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return initAutoreleased(new EaseBackOut(), &EaseBackOut::initWithAction, action);
}

EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseBackOut::reverse() const { return create(inner_->reverse()); }

float EaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    t -= 1.f;
    // At t = 0.5 the shifted t is -0.5 and the result about 1.088.
    return t * t * ((overshoot + 1.f) * t + overshoot) + 1.f;
}

}  // namespace engine
