// Hide.h: hides the target at once.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;

protected:
    void execute() override;
};

}  // namespace engine
