// RotateTo.h: turns the target to an angle over a duration (degrees, clockwise), the short
// way round: from 350 to 10 it turns 20 degrees forward, not 340 back.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    RotateTo* clone() const override;
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0.f;
    float start_ = 0.f;
    float delta_ = 0.f;
};

}  // namespace engine
