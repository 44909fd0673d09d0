// ScaleBy.h: multiplies the target's scale by given factors over a duration.
#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float scale);
    static ScaleBy* create(float seconds, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float byX_ = 1.f, byY_ = 1.f;
};

}  // namespace engine
