// EaseBounceOut.cpp: the curve of the bounce-out ease.
#include "engine/actions/EaseBounceOut.h"

#include <cmath>

namespace engine {

// Maps progress onto four joined parabolas; the reverse keeps the same curve around the reversed
// inner action.
EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return initAutoreleased(new EaseBounceOut(), &EaseBounceOut::initWithAction, action);
}

EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseBounceOut::reverse() const { return create(inner_->reverse()); }

float EaseBounceOut::ease(float t) const {
    // Four parabolic arcs of shrinking height.
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        // Shifting t centres the arc on its lowest point, 0.75 here; both its ends reach 1, so it
        // joins its neighbours without a jump.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace engine
