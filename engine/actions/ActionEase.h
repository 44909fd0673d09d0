// ActionEase.h: wraps an interval action and bends its time curve. Subclasses give the
// curve; duration, start and stop are the inner action's.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }
    // The eased time for t in [0, 1].
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);
    ActionInterval* inner_ = nullptr;
};

}  // namespace engine
