// EaseOut.h: slow end: t to the power of 1 / rate.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

private:
    float rate_ = 1.f;
};

}  // namespace engine
