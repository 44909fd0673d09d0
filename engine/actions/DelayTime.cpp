// DelayTime.cpp: the empty wait.
#include "engine/actions/DelayTime.h"

namespace engine {

// Builds a timed action that adds no update of its own; its copy and its reverse are equally long
// waits.
DelayTime* DelayTime::create(float seconds) {
    auto* a = new DelayTime();
    a->initWithDuration(seconds);
    a->autorelease();
    return a;
}

DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return create(duration_); }

}  // namespace engine
