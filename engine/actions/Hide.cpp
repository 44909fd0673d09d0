// Hide.cpp: visibility switch as an action.
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/nodes/Node.h"

namespace engine {

// Makes the target invisible when execute runs and does nothing without a target; the reverse is a
// Show, not another Hide.
Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::execute() {
    if (target_) target_->setVisible(false);
}

}  // namespace engine
