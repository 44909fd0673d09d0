// ActionInstant.cpp: instant actions fire once on their first step (or when a composite
// reaches their moment).
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) { update(1.f); }

void ActionInstant::update(float) {
    if (done_) return;
    done_ = true;
    execute();
}

}  // namespace engine
