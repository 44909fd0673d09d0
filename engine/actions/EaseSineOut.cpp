// EaseSineOut.cpp: the curve of the sine-out ease.
#include "engine/actions/EaseSineOut.h"

#include <cmath>
#include <portable_math.h>

namespace engine {
namespace { constexpr float kTwoPi = 6.28318530718f; }

// Maps progress onto the rising quarter of a sine wave; the reverse keeps this curve around the
// reversed inner action.
EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return initAutoreleased(new EaseSineOut(), &EaseSineOut::initWithAction, action);
}

EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseSineOut::reverse() const { return create(inner_->reverse()); }

float EaseSineOut::ease(float t) const {
    // Half way, the angle is an eighth of a turn, giving about 0.707.
    return pmath::sin(t * kTwoPi / 4.f);
}

}  // namespace engine
