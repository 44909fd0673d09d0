// Action.cpp: the target bookkeeping shared by every action.
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

}  // namespace engine
