// EaseElasticOut.h: overshoots and settles like a spring; the default period is 0.3.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

private:
    float period_ = 1.f;
};

}  // namespace engine
