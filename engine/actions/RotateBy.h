// RotateBy.h: turns the target by an angle over a duration (degrees, clockwise).
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0.f;
    float start_ = 0.f;
};

}  // namespace engine
