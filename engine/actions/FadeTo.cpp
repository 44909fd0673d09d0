// FadeTo.cpp: opacity ramps.
#include "engine/actions/FadeTo.h"

#include "engine/nodes/Node.h"

namespace engine {

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(seconds);
    a->to_ = opacity;
    a->autorelease();
    return a;
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }
// The opacity before the fade is only known once it runs; the reverse fades back to opaque.
FadeTo* FadeTo::reverse() const { return create(duration_, 255); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float v = from_ + (static_cast<float>(to_) - from_) * t;
    target_->setOpacity(static_cast<uint8_t>(v + 0.5f));
}

}  // namespace engine
