// RemoveSelf.cpp: self-removal.
#include "engine/actions/RemoveSelf.h"

#include "engine/nodes/Node.h"

namespace engine {

// Detaches the target from its parent when execute runs; the reverse is another removal, as
// nothing is kept to put back.
RemoveSelf* RemoveSelf::create() {
    auto* a = new RemoveSelf();
    a->autorelease();
    return a;
}

RemoveSelf* RemoveSelf::clone() const { return create(); }
RemoveSelf* RemoveSelf::reverse() const { return create(); }

void RemoveSelf::execute() {
    if (target_) target_->removeFromParentAndCleanup(true);
}

}  // namespace engine
