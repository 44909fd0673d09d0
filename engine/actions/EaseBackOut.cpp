// EaseBackOut.cpp: the curve of the back-out ease.
#include "engine/actions/EaseBackOut.h"

#include <cmath>

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* e = new EaseBackOut();
    if (!e->initWithAction(action)) {
        delete e;
        return nullptr;
    }
    e->autorelease();
    return e;
}

EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseBackOut::reverse() const { return create(inner_->reverse()); }

float EaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    t -= 1.f;
    return t * t * ((overshoot + 1.f) * t + overshoot) + 1.f;
}

}  // namespace engine
