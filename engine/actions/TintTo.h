// TintTo.h: changes the target's colour to an RGB value over a duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Types.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, uint8_t red, uint8_t green, uint8_t blue);
    TintTo* clone() const override;
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_;
    Color3B from_;
};

}  // namespace engine
