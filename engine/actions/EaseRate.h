// EaseRate.h: the two power eases as one template. EaseIn starts slowly (t to the power of the
// rate), EaseOut ends slowly (t to the power of 1 / rate); each one's reverse is the other,
// around the reversed inner action.
#pragma once

#include <cmath>

#include <portable_math.h>

#include "engine/actions/ActionEase.h"

namespace engine {

enum class EaseCurve { In, Out };

template <EaseCurve Curve>
class EaseRate : public ActionEase {
public:
    static EaseRate* create(ActionInterval* action, float rate) {
        EaseRate* e = initAutoreleased(new EaseRate(), &EaseRate::initWithAction, action);
        if (e) e->rate_ = rate;
        return e;
    }
    EaseRate* clone() const override { return create(inner_->clone(), rate_); }
    ActionEase* reverse() const override {
        constexpr EaseCurve other = Curve == EaseCurve::In ? EaseCurve::Out : EaseCurve::In;
        return EaseRate<other>::create(inner_->reverse(), rate_);
    }
    float ease(float t) const override {
        return Curve == EaseCurve::In ? pmath::pow(t, rate_) : pmath::pow(t, 1.f / rate_);
    }

private:
    float rate_ = 1.f;
};

}  // namespace engine
