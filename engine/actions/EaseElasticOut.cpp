// EaseElasticOut.cpp: the curve of the elastic-out ease.
#include "engine/actions/EaseElasticOut.h"

#include <cmath>
#include <portable_math.h>

namespace engine {
namespace { constexpr float kTwoPi = 6.28318530718f; }

// Wraps an inner action in a decaying sine around 1; if initWithAction fails, create deletes the
// object and returns null.
EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* e = new EaseElasticOut();
    if (!e->initWithAction(action)) {
        delete e;
        return nullptr;
    }
    e->period_ = period;
    e->autorelease();
    return e;
}

EaseElasticOut* EaseElasticOut::clone() const { return create(inner_->clone(), period_); }
ActionEase* EaseElasticOut::reverse() const { return create(inner_->reverse(), period_); }

float EaseElasticOut::ease(float t) const {
    // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0. The period
    // must not be zero.
    const float s = period_ / 4.f;
    return pmath::pow(2.f, -10.f * t) * pmath::sin((t - s) * kTwoPi / period_) + 1.f;
}

}  // namespace engine
