// EaseOut.cpp: the curve of the ease-out.
#include "engine/actions/EaseOut.h"

#include <cmath>
#include <portable_math.h>

#include "engine/actions/EaseIn.h"

namespace engine {

// Raises progress to the inverse of the rate; create returns null if initWithAction fails, and the
// reverse is an EaseIn with the same rate.
EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* e = new EaseOut();
    if (!e->initWithAction(action)) {
        delete e;
        return nullptr;
    }
    e->rate_ = rate;
    e->autorelease();
    return e;
}

EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
ActionEase* EaseOut::reverse() const { return EaseIn::create(inner_->reverse(), rate_); }

float EaseOut::ease(float t) const {
    // With rate 2, t = 0.5 gives about 0.707.
    return pmath::pow(t, 1.f / rate_);
}

}  // namespace engine
