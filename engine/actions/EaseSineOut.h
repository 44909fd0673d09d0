// EaseSineOut.h: quarter sine: fast start, gentle end.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};

}  // namespace engine
