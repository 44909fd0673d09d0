// DelayTime.h: does nothing for a duration; the first half of every timer
// (a delay followed by a call).
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace engine
