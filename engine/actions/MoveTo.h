// MoveTo.h: moves the target to a position over a duration (design points).
#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, const Vec2& position);
    MoveTo* clone() const override;
    // An absolute move has no natural opposite; its reverse undoes the last offset it used.
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

}  // namespace engine
