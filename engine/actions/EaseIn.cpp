// EaseIn.cpp: the curve of the ease-in.
#include "engine/actions/EaseIn.h"

#include <cmath>
#include <portable_math.h>

#include "engine/actions/EaseOut.h"

namespace engine {

// Raises progress to the power of the rate; create returns null if initWithAction fails, and the
// reverse is an EaseOut with the same rate.
EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* e = new EaseIn();
    if (!e->initWithAction(action)) {
        delete e;
        return nullptr;
    }
    e->rate_ = rate;
    e->autorelease();
    return e;
}

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
ActionEase* EaseIn::reverse() const { return EaseOut::create(inner_->reverse(), rate_); }

float EaseIn::ease(float t) const {
    // With rate 2, t = 0.5 gives 0.25.
    return pmath::pow(t, rate_);
}

}  // namespace engine
