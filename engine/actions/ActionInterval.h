// ActionInterval.h: an action spread over its duration. step() adds the frame's delta to
// the elapsed time and calls update() with elapsed / duration clamped to [0, 1]; the
// action is done once the elapsed time reaches the duration (within 10 microseconds, so a
// 0.4 s action at 60 frames per second ends on exactly its 24th frame).
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    static constexpr float kTimeSlack = 1e-5f;

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    bool initWithDuration(float seconds);
    float elapsed_ = 0.f;
};

}  // namespace engine
