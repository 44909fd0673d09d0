// MoveTo.cpp: absolute movement; the offset is fixed when the action starts.
#include "engine/actions/MoveTo.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
    auto* a = new MoveTo();
    a->initWithDuration(seconds);
    a->end_ = position;
    a->autorelease();
    return a;
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }
MoveBy* MoveTo::reverse() const { return MoveBy::create(duration_, -delta_); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

}  // namespace engine
