// RemoveSelf.h: removes the target from its parent with cleanup at once (the end of a
// one-shot effect).
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

protected:
    void execute() override;
};

}  // namespace engine
