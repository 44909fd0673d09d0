// EaseIn.h: slow start: t to the power of the rate.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

private:
    float rate_ = 1.f;
};

}  // namespace engine
