// EaseBackOut.h: overshoots the end a little, then comes back.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};

}  // namespace engine
