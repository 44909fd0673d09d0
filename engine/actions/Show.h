// Show.h: makes the target visible at once.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;

protected:
    void execute() override;
};

}  // namespace engine
