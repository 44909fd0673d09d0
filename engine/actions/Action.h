// Action.h: the base of every timed action. An action runs on one target node, driven by
// the action manager once per frame: startWithTarget, then step(dt) until isDone, then stop.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy that has not started; used by composites and reverse.
    virtual Action* clone() const = 0;
    // The action that undoes this one (moves back, fades the other way...); autoreleased.
    virtual Action* reverse() const = 0;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds (already scaled by the scheduler).
    virtual void step(float dt) = 0;
    // Applies the state at normalised time t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

}  // namespace engine
