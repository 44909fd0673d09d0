// MoveBy.h: moves the target by an offset over a duration (design points).
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_;
};

}  // namespace engine
