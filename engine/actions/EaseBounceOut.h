// EaseBounceOut.h: lands and bounces three times, each lower.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};

}  // namespace engine
