// ActionInstant.h: an action that happens at once, on its first step.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    // What the action does; called once with the target set.
    virtual void execute() = 0;
    bool done_ = false;
};

}  // namespace engine
