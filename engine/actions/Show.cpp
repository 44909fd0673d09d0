// Show.cpp: visibility switch as an action.
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/nodes/Node.h"

namespace engine {

// Makes the target visible in a single step; it holds no settings, so a clone is just a fresh
// instance, and its reverse is a Hide.
Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::execute() {
    if (target_) target_->setVisible(true);
}

}  // namespace engine
