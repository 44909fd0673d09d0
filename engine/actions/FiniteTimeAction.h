// FiniteTimeAction.h: an action with a known duration in seconds (everything but
// repeat-forever). Composites use the duration to lay their parts out in time.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float duration_ = 0.f;
};

}  // namespace engine
